package com.velmora.bench;

/** A host class whose banner scale report costs nothing but the call. */
public final class BenchHost {
    private BenchHost() {}

    public static float getScaleLevel() { return 0.9f; }
}
