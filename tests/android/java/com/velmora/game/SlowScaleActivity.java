package com.velmora.game;

/**
 * A host class whose getScaleLevel blocks for 200 ms, as a host busy with a
 * dialog might. It counts its calls, those that came while another was still
 * running, and those on the thread of the first call.
 */
public final class SlowScaleActivity {
    private static int calls;
    private static int running;
    private static int overlapping;
    private static int onFirstThread;
    private static Thread first;
    private static float scaleLevel = 1.0f;

    private SlowScaleActivity() {}

    public static synchronized void reset() {
        calls = running = overlapping = onFirstThread = 0;
        first = null;
        scaleLevel = 1.0f;
    }

    public static synchronized void setScaleLevel(float v) { scaleLevel = v; }

    /** calls, overlapping calls, calls on the first caller's thread. */
    public static synchronized int[] counts() { return new int[] {calls, overlapping, onFirstThread}; }

    public static float getScaleLevel() throws InterruptedException {
        float v;
        synchronized (SlowScaleActivity.class) {
            ++calls;
            if (running > 0) ++overlapping;
            ++running;
            if (first == null) first = Thread.currentThread();
            if (first == Thread.currentThread()) ++onFirstThread;
            v = scaleLevel;
        }
        try {
            Thread.sleep(200);
        } finally {
            synchronized (SlowScaleActivity.class) { --running; }
        }
        return v;
    }
}
