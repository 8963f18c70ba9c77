package com.velmora.game.ads;

import com.velmora.game.policy.AdPolicy;

import java.util.Arrays;
import java.util.Collections;
import java.util.HashSet;
import java.util.Set;
import java.util.concurrent.Executor;

/**
 * The activity's advert glue, in plain Java so that it runs the same in the
 * app and in a JVM test. The game's advert calls arrive on its GL thread;
 * each is stamped with the clock there and handed to the UI thread, where the
 * policy is asked first. Only what the policy lets through reaches the
 * adapter, always as a child-directed, non-personalised request rated for
 * general audiences. While a full-screen advert is up the banner is hidden
 * and the game is paused, the same pause as the activity's own when it goes
 * to the background; the game resumes when the advert has closed and the
 * activity is in the foreground.
 *
 * Everything but {@link #fullScreenRequested}, {@link #setBannerWanted} and
 * {@link #scaleLevel} belongs to the UI thread (the {@code ui} executor).
 */
public final class AdController {
    /** Milliseconds of a clock that does not jump with the wall time. */
    public interface Clock {
        long nowMillis();
    }

    /** The game's pause and resume, as the lifecycle sends them. */
    public interface Game {
        void pause();

        void resume();
    }

    /** The host methods the game may call that would put an advert over the whole screen. */
    public static final Set<String> FULL_SCREEN_METHODS = Collections.unmodifiableSet(new HashSet<>(
            Arrays.asList("showFullAd", "AppLovin_FullAd", "showChartboost_FULLAD",
                    "showChartboost_MOREAPP", "showChartboost_VIDEOADD", "Adcolony_V4V_Video",
                    "APPNEXT_VIDEO_AD", "displayVideoAds", "callRewardedVideo")));

    public static boolean isFullScreenMethod(String method) { return FULL_SCREEN_METHODS.contains(method); }

    private final AdPolicy policy;
    private final AdAdapter adapter;
    private final Clock clock;
    private final Executor ui;
    private final Game game;
    private final AdLog log;

    // UI thread.
    private boolean launched;
    private boolean advertUp;
    private int shown;            // which full-screen advert the callbacks belong to
    private boolean inBackground;
    private boolean gamePaused;
    private boolean bannerShown;
    private volatile boolean bannerWanted = true;

    public AdController(AdPolicy policy, AdAdapter adapter, Clock clock, Executor ui, Game game, AdLog log) {
        this.policy = policy;
        this.adapter = adapter;
        this.clock = clock;
        this.ui = ui;
        this.game = game;
        this.log = log;
    }

    /** A cold start of the app (once a process): the policy's quiet minute begins. */
    public void launched() {
        policy.onLaunch(clock.nowMillis());
        launched = true;
        updateBanner();
    }

    /** The game asked for a full-screen advert through {@code method}; any thread. */
    public void fullScreenRequested(String method) {
        long at = clock.nowMillis();
        ui.execute(() -> decide(method, at));
    }

    /** The game's showAd / hideAd; any thread. */
    public void setBannerWanted(boolean wanted) {
        bannerWanted = wanted;
        ui.execute(this::updateBanner);
    }

    /**
     * What the host answers the game's banner-scale poll: 1.0 while no banner
     * strip is known, else the share of the height left to the game. Any thread.
     */
    public float scaleLevel() {
        float share = adapter.bannerHeightShare();
        return share > 0f && share < 1f ? 1f - share : 1f;
    }

    /** The activity's onPause: the game pauses (if an advert has not paused it already). */
    public void activityPaused() {
        inBackground = true;
        updateGame();
    }

    /** The activity's onResume: the game resumes unless an advert is still up. */
    public void activityResumed() {
        inBackground = false;
        updateGame();
    }

    /** True while a full-screen advert is up (between the policy's SHOW and its close). */
    public boolean advertUp() { return advertUp; }

    private void decide(String method, long at) {
        if (policy.onFullScreenRequest(method, at) == AdPolicy.Decision.DROP) {
            log.line("advert dropped: " + method + ": " + policy.lastReason());
            return;
        }
        advertUp = true;
        final int id = ++shown;
        updateBanner();
        updateGame();
        adapter.showFullScreen(AdRequest.fullScreen(method), new AdAdapter.Listener() {
            @Override
            public void onShown() {}

            @Override
            public void onClosed() { ui.execute(() -> closed(id, "")); }

            @Override
            public void onFailed(String reason) { ui.execute(() -> closed(id, reason)); }
        });
    }

    private void closed(int id, String failure) {
        if (id != shown || !advertUp) return;   // a late or repeated report
        if (!failure.isEmpty()) log.line("advert not shown: " + failure);
        advertUp = false;
        policy.onFullScreenClosed(clock.nowMillis());
        updateBanner();
        updateGame();
    }

    private void updateBanner() {
        boolean visible = launched && bannerWanted && policy.bannerAllowed();
        if (visible == bannerShown) return;
        bannerShown = visible;
        adapter.setBannerVisible(visible, AdRequest.banner());
    }

    private void updateGame() {
        boolean pause = inBackground || advertUp;
        if (pause == gamePaused) return;
        gamePaused = pause;
        if (pause) game.pause();
        else game.resume();
    }
}
