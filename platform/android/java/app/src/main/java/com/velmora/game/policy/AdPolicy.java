package com.velmora.game.policy;

/**
 * When the host may put a full-screen advert in front of a child. Plain Java
 * (no platform classes), driven with whatever clock the caller has, so that it
 * can be checked on any JVM.
 *
 * The rules: nothing in the first 60 s after a cold start; at most one per
 * 180 s, counted from the close of the last; only the level screen's request
 * ("showFullAd", a natural break between levels) can be shown. The
 * decorating screens' "AppLovin_FullAd" comes in the middle of play and is
 * never shown, nor is any other advert method the game does not call.
 *
 * Not thread-safe: the activity calls it on its UI thread only.
 */
public final class AdPolicy {
    public enum Decision { SHOW, DROP }

    /** The one host method whose full-screen advert may be shown. */
    public static final String LEVEL_SCREEN_METHOD = "showFullAd";
    /** The decorating screens' mid-play request. */
    public static final String MID_PLAY_METHOD = "AppLovin_FullAd";
    public static final long QUIET_AFTER_LAUNCH_MILLIS = 60_000;
    public static final long MIN_GAP_MILLIS = 180_000;

    private boolean launched;
    private long launchAt;
    private boolean showing;
    private boolean closedOnce;
    private long lastClose;
    private String lastReason = "";

    public AdPolicy() {}

    /** A cold start: the quiet minute starts now. */
    public void onLaunch(long nowMillis) {
        launched = true;
        launchAt = nowMillis;
        showing = false;
        closedOnce = false;
        lastReason = "";
    }

    /**
     * A full-screen advert asked for by the host method {@code method}, as the
     * game calls it. SHOW means the caller shows it now and reports its close
     * through {@link #onFullScreenClosed}; DROP leaves the reason in
     * {@link #lastReason}.
     */
    public Decision onFullScreenRequest(String method, long nowMillis) {
        if (MID_PLAY_METHOD.equals(method)) return drop("it would interrupt a child at play");
        if (!LEVEL_SCREEN_METHOD.equals(method)) return drop("not a natural break in the game");
        if (!launched) return drop("before the launch");
        if (showing) return drop("one is already up");
        long sinceLaunch = nowMillis - launchAt;
        if (sinceLaunch < QUIET_AFTER_LAUNCH_MILLIS)
            return drop("within " + QUIET_AFTER_LAUNCH_MILLIS / 1000 + " s of the launch ("
                    + seconds(sinceLaunch) + ")");
        if (closedOnce) {
            long sinceClose = nowMillis - lastClose;
            if (sinceClose < MIN_GAP_MILLIS)
                return drop("within " + MIN_GAP_MILLIS / 1000 + " s of the last one's close ("
                        + seconds(sinceClose) + ")");
        }
        showing = true;
        lastReason = "";
        return Decision.SHOW;
    }

    /** The advert shown last has gone (closed, or it failed to show). */
    public void onFullScreenClosed(long nowMillis) {
        if (!showing) return;
        showing = false;
        closedOnce = true;
        lastClose = nowMillis;
    }

    /** False while a full-screen advert is up. */
    public boolean bannerAllowed() { return !showing; }

    /** Why the last request was dropped; "" after a SHOW. */
    public String lastReason() { return lastReason; }

    private Decision drop(String reason) {
        lastReason = reason;
        return Decision.DROP;
    }

    private static String seconds(long millis) {
        return String.format(java.util.Locale.ROOT, "%.1f s", millis / 1000.0);
    }
}
