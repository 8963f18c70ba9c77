package com.velmora.game;

import java.util.concurrent.Callable;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.FutureTask;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.concurrent.atomic.AtomicLong;

/**
 * Plays the host activity, its GL surface view and renderer for tests, in a
 * plain JVM: a GL thread that owns a headless surface and calls the renderer's
 * native methods, and a UI thread that sends touches, the back key and low
 * memory. Pause and resume go to the GL thread as the activity sends them
 * (queueEvent). Every method waits until its work is done, so between calls
 * the GL thread is idle.
 *
 * The driver keeps a clock of its own for the host's use: the fixed frame
 * step summed over the frames run (it stands still with the real-time clock).
 */
public final class JvmDriver {
    private final LinkedBlockingQueue<Runnable> glQueue = new LinkedBlockingQueue<>();
    private final ExecutorService ui =
            Executors.newSingleThreadExecutor(r -> daemon(new Thread(r, "velmora-ui")));
    private final Thread glThread = daemon(new Thread(this::glLoop, "velmora-gl"));
    private volatile boolean running = true;
    private int width;
    private int height;
    private volatile double frameStep = -1;
    private final AtomicLong clockMicros = new AtomicLong();

    public JvmDriver() { glThread.start(); }

    private static Thread daemon(Thread t) {
        t.setDaemon(true);
        return t;
    }

    private void glLoop() {
        while (running) {
            try {
                glQueue.take().run();
            } catch (InterruptedException e) {
                return;
            }
        }
    }

    private <T> T callOnGl(Callable<T> work) throws Exception {
        FutureTask<T> task = new FutureTask<>(work);
        glQueue.put(task);
        return task.get();
    }

    private void onGl(Runnable work) throws Exception { callOnGl(() -> { work.run(); return null; }); }

    private void onUi(Runnable work) throws Exception { ui.submit(work).get(); }

    // ------------------------------------------------------------ activity and renderer
    /** onCreate (init, GL attributes) then the renderer's first surface; false without EGL. */
    public boolean start(String resources, String store, String language, int w, int h)
            throws Exception {
        onUi(() -> GameNative.nativeInit(resources, store, language));
        int[] attrs = ui.submit(GameNative::nativeGLContextAttrs).get();
        if (attrs == null || attrs.length != 6) return false;
        return createSurface(w, h);
    }

    /** A new context and surface, as after the old one was lost. */
    public boolean createSurface(int w, int h) throws Exception {
        width = w;
        height = h;
        return callOnGl(() -> {
            if (!HeadlessSurface.nativeCreate(width, height)) return false;
            GameNative.nativeOnSurfaceCreated();
            GameNative.nativeOnSurfaceChanged(width, height);
            return true;
        });
    }

    /** The context goes with everything in it; the game is not told. */
    public void destroySurface() throws Exception { onGl(HeadlessSurface::nativeDestroy); }

    public void frames(int n) throws Exception {
        onGl(() -> {
            long step = frameStep > 0 ? Math.round(frameStep * 1e6) : 0;
            for (int i = 0; i < n; ++i) {
                clockMicros.addAndGet(step);
                GameNative.nativeOnDrawFrame();
            }
        });
    }

    public void setFrameClock(double seconds, boolean drawing) throws Exception {
        frameStep = seconds;
        onGl(() -> HeadlessSurface.nativeSetFrameClock(seconds, drawing));
    }

    /** The driver's clock: milliseconds of fixed frame steps run so far. */
    public long clockMillis() { return clockMicros.get() / 1000; }

    /** Runs {@code work} on the UI thread and waits for it. */
    public void runOnUi(Runnable work) throws Exception { onUi(work); }

    public byte[] readPixels() throws Exception { return callOnGl(HeadlessSurface::nativeReadPixels); }

    public boolean savePng(String path) throws Exception {
        return callOnGl(() -> HeadlessSurface.nativeSavePng(path));
    }

    public void pause() throws Exception { onGl(GameNative::nativeOnPause); }

    public void resume() throws Exception { onGl(GameNative::nativeOnResume); }

    // ------------------------------------------------------------ view (UI thread)
    public void touch(int action, int pointer, float x, float y) throws Exception {
        onUi(() -> GameNative.nativeOnTouch(action, pointer, x, y));
    }

    public void tap(float x, float y) throws Exception {
        onUi(() -> {
            GameNative.nativeOnTouch(GameNative.TOUCH_DOWN, 0, x, y);
            GameNative.nativeOnTouch(GameNative.TOUCH_UP, 0, x, y);
        });
    }

    public void backKey() throws Exception {
        onUi(() -> {
            GameNative.nativeOnBackKey(true);
            GameNative.nativeOnBackKey(false);
        });
    }

    public void backKey(boolean pressed) throws Exception { onUi(() -> GameNative.nativeOnBackKey(pressed)); }

    public void lowMemory() throws Exception { onUi(GameNative::nativeOnLowMemory); }

    // ------------------------------------------------------------ threads at once
    /**
     * While the GL thread runs frames, the UI thread sends finger 0 down at
     * (x, y), finger 1 down beside it, {@code moves} moves of both (finger 0
     * one pixel further right each time), the back key half-way, then both
     * up. Returns the number of frames that ran meanwhile.
     */
    public int streamWhileRunning(float x, float y, int moves) throws Exception {
        AtomicBoolean sent = new AtomicBoolean(false);
        FutureTask<Integer> frames = new FutureTask<>(() -> {
            int n = 0;
            while (!sent.get()) {
                GameNative.nativeOnDrawFrame();
                ++n;
            }
            GameNative.nativeOnDrawFrame();
            return n + 1;
        });
        glQueue.put(frames);
        onUi(() -> {
            GameNative.nativeOnTouch(GameNative.TOUCH_DOWN, 0, x, y);
            GameNative.nativeOnTouch(GameNative.TOUCH_DOWN, 1, x + 40, y);
            for (int i = 1; i <= moves; ++i) {
                GameNative.nativeOnTouch(GameNative.TOUCH_MOVE, 0, x + i, y);
                GameNative.nativeOnTouch(GameNative.TOUCH_MOVE, 1, x + 40 + i, y);
                if (i == moves / 2) {
                    GameNative.nativeOnBackKey(true);
                    GameNative.nativeOnBackKey(false);
                }
                if (i % 16 == 0) Thread.yield();
            }
            GameNative.nativeOnTouch(GameNative.TOUCH_UP, 1, x + 40 + moves, y);
            GameNative.nativeOnTouch(GameNative.TOUCH_UP, 0, x + moves, y);
            sent.set(true);
        });
        return frames.get();
    }

    /** {@code threads} threads call the host class's native method {@code each} times during frames. */
    public int hostEventsWhileRunning(int threads, int each) throws Exception {
        AtomicInteger finished = new AtomicInteger();
        FutureTask<Integer> frames = new FutureTask<>(() -> {
            int n = 0;
            while (finished.get() < threads) {
                GameNative.nativeOnDrawFrame();
                ++n;
            }
            GameNative.nativeOnDrawFrame();
            return n + 1;
        });
        glQueue.put(frames);
        Thread[] senders = new Thread[threads];
        for (int t = 0; t < threads; ++t) {
            senders[t] = new Thread(() -> {
                for (int i = 0; i < each; ++i) AppActivity.nativeOnHostEvent();
                finished.incrementAndGet();
            }, "host-" + t);
            senders[t].start();
        }
        for (Thread t : senders) t.join();
        return frames.get();
    }

    /** Ends both threads (the surface stays: the process ends next). */
    public void stop() throws Exception {
        onGl(() -> { running = false; });
        ui.shutdown();
    }
}
