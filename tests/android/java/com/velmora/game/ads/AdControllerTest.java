package com.velmora.game.ads;

import com.velmora.game.Check;
import com.velmora.game.policy.AdPolicy;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * The activity's advert glue with a fake clock, a fake adapter that holds
 * each advert up until the test closes it, and the UI thread run in place:
 * what reaches the adapter, the banner and the game's pause, step by step.
 */
public final class AdControllerTest {
    private AdControllerTest() {}

    private static final class Fixture implements AdAdapter, AdController.Game, AdController.Clock {
        final List<String> seen = new ArrayList<>();
        final List<AdRequest> requests = new ArrayList<>();
        Listener up;
        long now;
        final AdController ads = new AdController(new AdPolicy(), this, this, Runnable::run, this,
                line -> seen.add("log " + line));

        @Override
        public long nowMillis() { return now; }

        @Override
        public void showFullScreen(AdRequest request, Listener listener) {
            requests.add(request);
            seen.add("show " + request.placement);
            up = listener;
        }

        @Override
        public void setBannerVisible(boolean visible, AdRequest request) {
            requests.add(request);
            seen.add(visible ? "banner on" : "banner off");
        }

        @Override
        public float bannerHeightShare() { return 0.125f; }

        @Override
        public void pause() { seen.add("game paused"); }

        @Override
        public void resume() { seen.add("game resumed"); }

        Fixture at(double seconds) {
            now = Math.round(seconds * 1000);
            return this;
        }

        List<String> take() {
            List<String> out = new ArrayList<>(seen);
            seen.clear();
            return out;
        }
    }

    public static void main(String[] args) {
        Check check = new Check("AdController");
        Fixture f = new Fixture();

        f.at(0).ads.launched();
        check.equal("the banner comes with the launch", Arrays.asList("banner on"), f.take());
        check.equal("the banner leaves room: the game's scale", 0.875f, f.ads.scaleLevel());

        f.at(20).ads.fullScreenRequested("showFullAd");
        check.equal("the level screen in the first minute: one line, nothing shown",
                Arrays.asList("log advert dropped: showFullAd: within 60 s of the launch (20.0 s)"), f.take());

        f.at(65).ads.fullScreenRequested("AppLovin_FullAd");
        check.equal("mid-play: one line, nothing shown",
                Arrays.asList("log advert dropped: AppLovin_FullAd: it would interrupt a child at play"), f.take());

        f.at(70).ads.fullScreenRequested("showFullAd");
        check.equal("shown: the banner goes, the game pauses",
                Arrays.asList("banner off", "game paused", "show showFullAd"), f.take());
        check.isTrue("up", f.ads.advertUp());

        // The advert's own activity covers ours: the lifecycle comes and goes under it.
        f.at(72).ads.activityPaused();
        f.at(75).ads.activityResumed();
        check.equal("background and back while it is up: the game stays paused", List.of(), f.take());

        AdAdapter.Listener first = f.up;
        f.at(80);
        first.onClosed();
        check.equal("closed: the banner and the game come back",
                Arrays.asList("banner on", "game resumed"), f.take());
        first.onClosed();
        first.onFailed("late");
        check.equal("a repeated or late report changes nothing", List.of(), f.take());

        f.at(200).ads.fullScreenRequested("showFullAd");
        check.equal("too soon after the close", 1, f.take().size());

        f.at(260).ads.fullScreenRequested("showFullAd");
        f.take();
        f.at(261).ads.activityPaused();
        f.up.onFailed("no fill");
        check.equal("it fails while the app is away: the banner returns, the game waits for the foreground",
                Arrays.asList("log advert not shown: no fill", "banner on"), f.take());
        f.at(262).ads.activityResumed();
        check.equal("the foreground resumes it", Arrays.asList("game resumed"), f.take());
        f.at(300).ads.fullScreenRequested("showFullAd");
        check.equal("a failure counts as a close for the gap", 1, f.take().size());

        f.ads.setBannerWanted(false);
        f.ads.setBannerWanted(false);
        f.ads.setBannerWanted(true);
        check.equal("the game's hideAd and showAd", Arrays.asList("banner off", "banner on"), f.take());

        for (AdRequest r : f.requests) {
            String what = "request " + r;
            check.isTrue(what + ": child-directed", r.childDirected);
            check.isTrue(what + ": under the age of consent", r.underAgeOfConsent);
            check.isTrue(what + ": non-personalised", r.nonPersonalised);
            check.equal(what + ": rating", "G", r.maxContentRating);
        }
        check.equal("requests the adapter saw (two adverts, seven banner changes)", 9, f.requests.size());

        // The shipped adapter: it logs, shows nothing, closes at once and has no banner strip.
        List<String> lines = new ArrayList<>();
        Fixture g = new Fixture();
        AdController shipped = new AdController(new AdPolicy(), new LoggingAdAdapter(lines::add), g,
                Runnable::run, g, lines::add);
        g.at(0);
        shipped.launched();
        g.at(61);
        shipped.fullScreenRequested("showFullAd");
        check.equal("the logging adapter", Arrays.asList(
                "advert: banner, child-directed, under the age of consent, non-personalised, rated G: shown (no advert library)",
                "advert: banner, child-directed, under the age of consent, non-personalised, rated G: hidden (no advert library)",
                "advert: full-screen showFullAd, child-directed, under the age of consent, non-personalised, rated G: no advert library, nothing shown",
                "advert: banner, child-directed, under the age of consent, non-personalised, rated G: shown (no advert library)"),
                lines);
        check.equal("paused and resumed around it", Arrays.asList("game paused", "game resumed"), g.take());
        check.isTrue("closed", !shipped.advertUp());
        check.equal("no banner strip: the full height", 1.0f, shipped.scaleLevel());
        check.exit();
    }
}
