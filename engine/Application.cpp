/*
 * Keeps the current application and the GL context attributes for the whole process.
 */
#include "engine/Application.h"

namespace engine {

namespace {
Application* the_app = nullptr;
GLContextAttrs attrs;
}  // namespace

Application::Application() { the_app = this; }
Application::~Application() {
    // An application built later may have taken the place; its pointer must stay.
    if (the_app == this) the_app = nullptr;
}
Application* Application::instance() { return the_app; }
void Application::setGLContextAttrs(const GLContextAttrs& a) { attrs = a; }
GLContextAttrs Application::glContextAttrs() { return attrs; }

}  // namespace engine
