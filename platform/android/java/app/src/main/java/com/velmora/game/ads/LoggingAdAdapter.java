package com.velmora.game.ads;

/**
 * The adapter the app ships while no advert library is wired in: it writes
 * each request to the log and shows nothing. A full-screen advert is reported
 * shown and closed at once; there is no banner strip.
 */
public final class LoggingAdAdapter implements AdAdapter {
    private final AdLog log;
    private boolean bannerVisible;

    public LoggingAdAdapter(AdLog log) { this.log = log; }

    @Override
    public void showFullScreen(AdRequest request, Listener listener) {
        log.line("advert: " + request + ": no advert library, nothing shown");
        listener.onShown();
        listener.onClosed();
    }

    @Override
    public void setBannerVisible(boolean visible, AdRequest request) {
        if (visible == bannerVisible) return;
        bannerVisible = visible;
        log.line("advert: " + request + (visible ? ": shown" : ": hidden") + " (no advert library)");
    }

    @Override
    public float bannerHeightShare() { return 0f; }
}
