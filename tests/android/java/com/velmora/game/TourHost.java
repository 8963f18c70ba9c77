package com.velmora.game;

import com.velmora.game.ads.AdAdapter;
import com.velmora.game.ads.AdController;
import com.velmora.game.ads.AdRequest;
import com.velmora.game.ads.LoggingAdAdapter;
import com.velmora.game.policy.AdPolicy;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.ConcurrentLinkedQueue;

/**
 * The app's advert glue as the activity builds it, for a JVM test: the real
 * policy, controller and logging adapter, on the driver's clock, with the
 * game paused and resumed through GameNative as the lifecycle does it. The UI
 * thread's work waits in a queue until {@link #drainUi} runs it on the
 * driver's UI thread, between frames, so that a run plays the same each time.
 *
 * What the adapter received and what the game was told is kept as lines,
 * each starting with the clock in milliseconds:
 *   "T show METHOD FLAGS", "T closed", "T banner on|off FLAGS",
 *   "T pause", "T resume", "T log TEXT"
 * where FLAGS is "child=1 consent-age=1 npa=1 rating=G" for a request that is
 * child-directed, under the age of consent, non-personalised and rated G.
 */
public final class TourHost {
    private final JvmDriver driver;
    private final ConcurrentLinkedQueue<Runnable> uiQueue = new ConcurrentLinkedQueue<>();
    private final List<String> events = new ArrayList<>();
    private final AdController controller;

    public TourHost(JvmDriver driver) throws Exception {
        this.driver = driver;
        LoggingAdAdapter logging = new LoggingAdAdapter(line -> note("log " + line));
        AdAdapter recording = new AdAdapter() {
            @Override
            public void showFullScreen(AdRequest request, Listener listener) {
                note("show " + request.placement + " " + flags(request));
                logging.showFullScreen(request, new Listener() {
                    @Override
                    public void onShown() { listener.onShown(); }

                    @Override
                    public void onClosed() {
                        note("closed");
                        listener.onClosed();
                    }

                    @Override
                    public void onFailed(String reason) {
                        note("failed " + reason);
                        listener.onFailed(reason);
                    }
                });
            }

            @Override
            public void setBannerVisible(boolean visible, AdRequest request) {
                note("banner " + (visible ? "on " : "off ") + flags(request));
                logging.setBannerVisible(visible, request);
            }

            @Override
            public float bannerHeightShare() { return logging.bannerHeightShare(); }
        };
        controller = new AdController(new AdPolicy(), recording, driver::clockMillis, uiQueue::add,
                new AdController.Game() {
                    @Override
                    public void pause() {
                        note("pause");
                        GameNative.nativeOnPause();
                    }

                    @Override
                    public void resume() {
                        note("resume");
                        GameNative.nativeOnResume();
                    }
                }, line -> note("log " + line));
        AppActivity.useAdverts(controller);
        // The activity's onCreate, before the game starts: the cold start.
        driver.runOnUi(controller::launched);
    }

    private static String flags(AdRequest r) {
        return "child=" + (r.childDirected ? 1 : 0) + " consent-age=" + (r.underAgeOfConsent ? 1 : 0)
                + " npa=" + (r.nonPersonalised ? 1 : 0) + " rating=" + r.maxContentRating;
    }

    private synchronized void note(String what) { events.add(driver.clockMillis() + " " + what); }

    /** Runs the UI thread's waiting work, and what that work posts, on the driver's UI thread. */
    public void drainUi() throws Exception {
        driver.runOnUi(() -> {
            for (Runnable r; (r = uiQueue.poll()) != null; ) r.run();
        });
    }

    /** The activity's onPause and onResume. */
    public void activityPaused() throws Exception { driver.runOnUi(controller::activityPaused); }

    public void activityResumed() throws Exception { driver.runOnUi(controller::activityResumed); }

    public boolean advertUp() { return controller.advertUp(); }

    public synchronized String[] takeEvents() {
        String[] out = events.toArray(new String[0]);
        events.clear();
        return out;
    }

    /** Hands the host methods back to the stand-in alone. */
    public void uninstall() { AppActivity.useAdverts(null); }
}
