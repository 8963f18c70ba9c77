package com.velmora.game.ads;

/**
 * What stands between the activity and an advert library: the one class to
 * write when a library certified for children's apps is plugged in. The
 * activity calls it on its UI thread, only after the advert policy agreed,
 * and always with a child-directed, non-personalised request.
 */
public interface AdAdapter {
    /** What the adapter reports about a full-screen advert; on any thread, each at most once. */
    interface Listener {
        /** It is on the screen. */
        void onShown();

        /** The child (or a parent) closed it. */
        void onClosed();

        /** Nothing was shown (no fill, no network, an error): counts as closed. */
        void onFailed(String reason);
    }

    /** Shows a full-screen advert; reports its close or failure through {@code listener}. */
    void showFullScreen(AdRequest request, Listener listener);

    /** Shows or hides the banner strip below the game. */
    void setBannerVisible(boolean visible, AdRequest request);

    /**
     * The share of the screen height the banner strip takes, in [0, 1); 0
     * when the adapter has no banner (the game keeps the full height).
     */
    float bannerHeightShare();
}
