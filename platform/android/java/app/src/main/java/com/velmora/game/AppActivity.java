package com.velmora.game;

import android.app.Activity;
import android.app.AlertDialog;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.content.res.AssetManager;
import android.net.Uri;
import android.os.Bundle;
import android.os.Handler;
import android.os.Looper;
import android.os.SystemClock;
import android.util.Log;

import com.velmora.game.ads.AdController;
import com.velmora.game.ads.LoggingAdAdapter;
import com.velmora.game.policy.AdPolicy;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.util.Locale;

/**
 * The host activity: starts the native part, gives it the GL surface, and
 * carries out what the game asks of the platform through the static methods
 * below (the game calls them on its GL thread; each moves its work to the UI
 * thread and returns).
 *
 * Adverts go through {@link AdController}: the policy decides first (nothing
 * in the first minute, nothing during play, one at most every three minutes,
 * only at the level screen), every request is child-directed and
 * non-personalised, and the advert adapter is the one place an advert library
 * plugs in. The app ships the logging adapter: no advert library is wired in,
 * and neither is a game-services SDK (those methods only log).
 */
public class AppActivity extends Activity {
    private static final String TAG = "velmora";
    private static AppActivity current;
    // One per process: its first creation is the cold start the policy counts from.
    private static AdController ads;
    private GameSurfaceView view;

    static {
        System.loadLibrary("velmora_android");
    }

    /** The game's one native method on this class; it does nothing (advert callbacks may call it). */
    public static native void nativeOnHostEvent();

    @Override
    protected void onCreate(Bundle saved) {
        super.onCreate(saved);
        current = this;
        if (ads == null) {
            Handler main = new Handler(Looper.getMainLooper());
            ads = new AdController(new AdPolicy(), new LoggingAdAdapter(line -> Log.i(TAG, line)),
                    SystemClock::elapsedRealtime, main::post, new AdController.Game() {
                        // The same pause as the lifecycle's: the view tells the game on its GL thread.
                        @Override
                        public void pause() {
                            AppActivity a = current;
                            if (a != null && a.view != null) a.view.onPause();
                        }

                        @Override
                        public void resume() {
                            AppActivity a = current;
                            if (a != null && a.view != null) a.view.onResume();
                        }
                    }, line -> Log.i(TAG, line));
            ads.launched();
        }
        File resources = new File(getFilesDir(), "resources");
        copyAssets(resources);
        GameNative.nativeInit(resources.getPath(), new File(getFilesDir(), "store.sqlite").getPath(),
                Locale.getDefault().getLanguage());
        view = new GameSurfaceView(this);
        setContentView(view);
    }

    @Override
    protected void onPause() {
        super.onPause();
        ads.activityPaused();
    }

    @Override
    protected void onResume() {
        super.onResume();
        ads.activityResumed();
    }

    @Override
    protected void onDestroy() {
        if (current == this) current = null;
        super.onDestroy();
    }

    @Override
    public void onTrimMemory(int level) {
        super.onTrimMemory(level);
        if (level >= TRIM_MEMORY_RUNNING_LOW) GameNative.nativeOnLowMemory();
    }

    @Override
    public void onLowMemory() {
        super.onLowMemory();
        GameNative.nativeOnLowMemory();
    }

    // The engine reads its assets as files: they are copied out of the APK
    // once per installed version.
    private void copyAssets(File dir) {
        File stamp = new File(dir, ".version");
        String version = Long.toString(new File(getApplicationInfo().sourceDir).lastModified());
        if (version.equals(readText(stamp))) return;
        AssetManager assets = getAssets();
        try {
            dir.mkdirs();
            String[] names = assets.list("");
            if (names != null) {
                for (String name : names) {
                    try (InputStream in = assets.open(name);
                         OutputStream out = new FileOutputStream(new File(dir, name))) {
                        byte[] buf = new byte[64 * 1024];
                        for (int n; (n = in.read(buf)) > 0; ) out.write(buf, 0, n);
                    } catch (IOException folder) {
                        // Not a file (the APK's own asset folders): skipped.
                    }
                }
            }
            try (OutputStream out = new FileOutputStream(stamp)) {
                out.write(version.getBytes("UTF-8"));
            }
        } catch (IOException e) {
            Log.w(TAG, "assets not copied", e);
        }
    }

    private static String readText(File f) {
        try (InputStream in = new java.io.FileInputStream(f)) {
            return new String(in.readAllBytes(), "UTF-8");
        } catch (IOException e) {
            return "";
        }
    }

    private static void onUi(Runnable r) {
        AppActivity a = current;
        if (a != null) a.runOnUiThread(r);
    }

    private static void open(String uri) {
        onUi(() -> {
            try {
                current.startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(uri)));
            } catch (ActivityNotFoundException | NullPointerException e) {
                Log.w(TAG, "cannot open " + uri);
            }
        });
    }

    private static void notWired(String what) { Log.d(TAG, what + ": no service wired in"); }

    private static void fullScreen(String method) {
        AdController a = ads;
        if (a != null) a.fullScreenRequested(method);
    }

    private static void bannerWanted(boolean wanted) {
        AdController a = ads;
        if (a != null) a.setBannerWanted(wanted);
    }

    // ------------------------------------------------------------ what the game calls
    // Share, rate and more games open what they always opened; the game asks
    // for them only from its settings fans (behind the parents' gate when the
    // family settings turn it on).
    public static float getScaleLevel() {
        AdController a = ads;
        return a != null ? a.scaleLevel() : 1.0f;   // 1.0: no banner known, the full height
    }

    public static void extiDialog() {
        onUi(() -> new AlertDialog.Builder(current)
                .setMessage("Leave the game?")
                .setPositiveButton(android.R.string.yes, (d, w) -> current.finish())
                .setNegativeButton(android.R.string.no, null)
                .show());
    }

    public static void shareApp() {
        onUi(() -> {
            Intent send = new Intent(Intent.ACTION_SEND);
            send.setType("text/plain");
            send.putExtra(Intent.EXTRA_TEXT,
                    "https://play.google.com/store/apps/details?id=" + current.getPackageName());
            current.startActivity(Intent.createChooser(send, null));
        });
    }

    public static void rateUs() {
        AppActivity a = current;
        if (a != null) open("market://details?id=" + a.getPackageName());
    }

    public static void MORE_GAME_BUTTON() { open("market://search?q=pub:Velmora"); }
    public static void shareFb() { shareApp(); }
    public static void shareTwitter() { shareApp(); }

    public static void showAd() { bannerWanted(true); }
    public static void hideAd() { bannerWanted(false); }
    // Every full-screen advert method asks the policy; only the level screen's can be shown.
    public static void showFullAd() { fullScreen("showFullAd"); }
    public static void AppLovin_FullAd() { fullScreen("AppLovin_FullAd"); }
    public static void showChartboost_FULLAD() { fullScreen("showChartboost_FULLAD"); }
    public static void showChartboost_MOREAPP() { fullScreen("showChartboost_MOREAPP"); }
    public static void showChartboost_VIDEOADD() { fullScreen("showChartboost_VIDEOADD"); }
    public static void Adcolony_V4V_Video() { fullScreen("Adcolony_V4V_Video"); }
    public static void APPNEXT_VIDEO_AD() { fullScreen("APPNEXT_VIDEO_AD"); }
    public static void displayVideoAds() { fullScreen("displayVideoAds"); }
    public static void callRewardedVideo() { fullScreen("callRewardedVideo"); }
    public static void Prealod_fullad() { notWired("Prealod_fullad"); }
    public static void setHintEnable() { notWired("setHintEnable"); }
    public static void game1_link() { notWired("game1_link"); }
    public static void game2_link() { notWired("game2_link"); }
    public static void game3_link() { notWired("game3_link"); }
    public static void game4_link() { notWired("game4_link"); }
    public static void game_desc() { notWired("game_desc"); }
    public static void isDataConnection() { notWired("isDataConnection"); }
    public static void playphone_showLederBoard() { notWired("playphone_showLederBoard"); }
    public static void playphone_submitscore() { notWired("playphone_submitscore"); }
    public static void viewBoard() { notWired("viewBoard"); }
    public static void showLeaderBoard() { notWired("showLeaderBoard"); }
    public static void showLeaderboard() { notWired("showLeaderboard"); }
    public static void isSignedIn() { notWired("isSignedIn"); }
    public static void gameServicesSignIn() { notWired("gameServicesSignIn"); }
    public static void gameServicesSignOut() { notWired("gameServicesSignOut"); }
    public static void Submit_Score(long score) { notWired("Submit_Score " + score); }
    public static void unlockAchievement() { notWired("unlockAchievement"); }
    public static void incrementAchievement() { notWired("incrementAchievement"); }
    public static void showAchievements() { notWired("showAchievements"); }
}
