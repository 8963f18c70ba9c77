package com.velmora.game;

/** A host class that never reports a banner scale: it has no getScaleLevel. */
public final class NoScaleActivity {
    private static int calls;

    private NoScaleActivity() {}

    public static synchronized int takeCallCount() {
        int n = calls;
        calls = 0;
        return n;
    }

    public static synchronized void showAd() { ++calls; }
    public static synchronized void extiDialog() { ++calls; }
}
