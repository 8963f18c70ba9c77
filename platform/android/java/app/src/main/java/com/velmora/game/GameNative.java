package com.velmora.game;

/**
 * The game's native side, as the activity, the GL surface view and its
 * renderer drive it. Plain Java on purpose: the JVM test driver uses this same
 * class.
 *
 * The surface and frame methods belong to the renderer's GL thread, which is
 * the game thread. Everything else may be called from any thread: it is
 * queued and handed to the game at the start of the next frame (at once when
 * called on the GL thread, as GLSurfaceView.queueEvent does).
 */
public final class GameNative {
    public static final int TOUCH_DOWN = 0;
    public static final int TOUCH_MOVE = 1;
    public static final int TOUCH_UP = 2;
    public static final int TOUCH_CANCEL = 3;

    private GameNative() {}

    /** Once per process, before the surface: assets folder, store file, language code. */
    public static native void nativeInit(String resourceDir, String storePath, String language);

    /** Red, green, blue, alpha, depth and stencil bits the game wants. */
    public static native int[] nativeGLContextAttrs();

    // ------------------------------------------------------------ GL thread
    /** A new GL context is current (again, after the old one was lost). */
    public static native void nativeOnSurfaceCreated();

    public static native void nativeOnSurfaceChanged(int width, int height);

    /** One frame: queued events, one tick of real time, drawing. */
    public static native void nativeOnDrawFrame();

    // ------------------------------------------------------------ any thread
    /** One pointer's change, in surface pixels, origin top left. */
    public static native void nativeOnTouch(int action, int pointerId, float x, float y);

    public static native void nativeOnBackKey(boolean pressed);

    /** The app goes to the background. */
    public static native void nativeOnPause();

    /** The app is back in the foreground. */
    public static native void nativeOnResume();

    /** The platform is short of memory: images that can be loaded again are dropped. */
    public static native void nativeOnLowMemory();
}
