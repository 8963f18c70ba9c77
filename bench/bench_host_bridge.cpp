// A host call through the bridge against the bare JNI call it wraps, in one
// run and one VM: the banner scale poll every screen makes once a frame.
//
//   bare_jni_call        CallStaticFloatMethod on a kept class and method id
//   bare_jni_call_checked  the same with the exception check that JNI asks
//                        of every caller after a call into Java
//   bare_jni_call_array_checked  the same with the arguments as an array
//                        (CallStaticFloatMethodA, as the bridge calls)
//   bridge_call          engine::host().lookupStatic(...)->callFloat(): the
//                        kept ids found again, the call, the exception check
//   bridge_poll          engine::host().callStaticFloat(...): the same found
//                        and called in one, no method object (the screens' poll)
//   getScale_View_logged AdmobHelper::getScale_View(): the bridge poll, the
//                        scale stored, and its "Get Scale Height %f" log line
//                        (to one sink written for std::string that drops it)
//   getScale_View_dropped   the same as the game runs it: the line handed as
//                        a view to a sink that drops it, the terminal not written
//   getScale_View_recorded  the same with a sink that keeps the last line, as
//                        the trace and the log file do
//
// Compare the medians: bench_host_bridge --benchmark_repetitions=10
//   --benchmark_report_aggregates_only=true
#include <jni.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/HostAccess.h"
#include "engine/Log.h"
#include "platform/android/JniHostAccess.h"
#include "shell/AdmobHelper.h"
#include "shell/GameState.h"

namespace {

constexpr const char* kHostClass = "com/velmora/bench/BenchHost";

JavaVM* g_vm = nullptr;
JNIEnv* g_env = nullptr;

bool startVm() {
    std::string classPath = "-Djava.class.path=" VELMORA_BENCH_CLASSES;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>("-Xmx64m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("-XX:-UsePerfData"), nullptr},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(std::size(options));
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    void* e = nullptr;
    if (JNI_CreateJavaVM(&g_vm, &e, &args) != JNI_OK) return false;
    g_env = static_cast<JNIEnv*>(e);
    return true;
}

void bare_jni_call(benchmark::State& state) {
    jclass local = g_env->FindClass(kHostClass);
    auto cls = static_cast<jclass>(g_env->NewGlobalRef(local));
    g_env->DeleteLocalRef(local);
    jmethodID id = g_env->GetStaticMethodID(cls, "getScaleLevel", "()F");
    for (auto _ : state) {
        jfloat v = g_env->CallStaticFloatMethod(cls, id);
        benchmark::DoNotOptimize(v);
    }
    g_env->DeleteGlobalRef(cls);
}
BENCHMARK(bare_jni_call);

// The bare call with its exception checked; its arguments as a variable
// list, or as an array (as the game's calls pass them).
template <bool kArray>
void bareCallChecked(benchmark::State& state) {
    jclass local = g_env->FindClass(kHostClass);
    auto cls = static_cast<jclass>(g_env->NewGlobalRef(local));
    g_env->DeleteLocalRef(local);
    jmethodID id = g_env->GetStaticMethodID(cls, "getScaleLevel", "()F");
    jvalue none[1] = {};
    for (auto _ : state) {
        jfloat v = kArray ? g_env->CallStaticFloatMethodA(cls, id, none) : g_env->CallStaticFloatMethod(cls, id);
        if (g_env->ExceptionCheck()) {
            g_env->ExceptionClear();
            v = 1.0f;
        }
        benchmark::DoNotOptimize(v);
    }
    g_env->DeleteGlobalRef(cls);
}
BENCHMARK(bareCallChecked<false>)->Name("bare_jni_call_checked");
BENCHMARK(bareCallChecked<true>)->Name("bare_jni_call_array_checked");

void bridge_call(benchmark::State& state) {
    for (auto _ : state) {
        float v = 1.0f;
        if (auto m = engine::host().lookupStatic(AppActivityClassName, "getScaleLevel", "()F"))
            v = m->callFloat();
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(bridge_call);

void bridge_poll(benchmark::State& state) {
    for (auto _ : state) {
        float v = 1.0f;
        engine::host().callStaticFloat(AppActivityClassName, "getScaleLevel", "()F", v);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(bridge_poll);

void getScale_View_logged(benchmark::State& state) {
    int sink = engine::addLogSink([](engine::LogPriority, const std::string&, const std::string&) {});
    for (auto _ : state) {
        AdmobHelper::getScale_View();
        benchmark::DoNotOptimize(scale_view);
    }
    engine::removeLogSink(sink);
    scale_view = 1.0f;
}
BENCHMARK(getScale_View_logged);

void getScale_View_dropped(benchmark::State& state) {
    int sink = engine::addLogSink([](engine::LogPriority, std::string_view, std::string_view) {});
    for (auto _ : state) {
        AdmobHelper::getScale_View();
        benchmark::DoNotOptimize(scale_view);
    }
    engine::removeLogSink(sink);
    scale_view = 1.0f;
}
BENCHMARK(getScale_View_dropped);

void getScale_View_recorded(benchmark::State& state) {
    std::string last;
    last.reserve(engine::kLogLineMax);
    int sink = engine::addLogSink(
        [&last](engine::LogPriority, std::string_view, std::string_view line) { last.assign(line); });
    for (auto _ : state) {
        AdmobHelper::getScale_View();
        benchmark::DoNotOptimize(scale_view);
    }
    benchmark::DoNotOptimize(last.data());
    engine::removeLogSink(sink);
    scale_view = 1.0f;
}
BENCHMARK(getScale_View_recorded);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!startVm()) {
        std::fprintf(stderr, "bench_host_bridge: the JVM did not start\n");
        return 1;
    }
    platform::JniHostAccess host(g_vm);
    engine::setHost(&host);
    AppActivityClassName = kHostClass;
    if (!engine::host().lookupStatic(kHostClass, "getScaleLevel", "()F")) {
        std::fprintf(stderr, "bench_host_bridge: %s.getScaleLevel not found\n", kHostClass);
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    engine::setHost(nullptr);
    return 0;
}
