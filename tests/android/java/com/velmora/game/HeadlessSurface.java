package com.velmora.game;

/**
 * The test driver's GL surface: a surfaceless EGL context with an offscreen
 * framebuffer, made current on the calling thread (the driver's GL thread),
 * standing where the phone's GLSurfaceView keeps its window surface.
 */
final class HeadlessSurface {
    private HeadlessSurface() {}

    /** Makes the context and framebuffer current here; false when EGL cannot. */
    static native boolean nativeCreate(int width, int height);

    /** Destroys the context and everything in it. */
    static native void nativeDestroy();

    /** The framebuffer as RGBA, top row first; null without a surface. */
    static native byte[] nativeReadPixels();

    static native boolean nativeSavePng(String path);

    /** Every frame advances the game by {@code seconds} (the clock when negative). */
    static native void nativeSetFrameClock(double seconds, boolean drawing);
}
