package com.velmora.game;

import android.app.Activity;
import android.app.AlertDialog;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.content.res.AssetManager;
import android.net.Uri;
import android.os.Bundle;
import android.util.Log;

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
 * thread and returns). No advert or game-services SDK is wired in: those
 * methods only log.
 */
public class AppActivity extends Activity {
    private static final String TAG = "velmora";
    private static AppActivity current;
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
        view.onPause();
    }

    @Override
    protected void onResume() {
        super.onResume();
        view.onResume();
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

    // ------------------------------------------------------------ what the game calls
    public static float getScaleLevel() { return 1.0f; }   // no banner: the full height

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

    public static void showAd() { notWired("showAd"); }
    public static void hideAd() { notWired("hideAd"); }
    public static void showFullAd() { notWired("showFullAd"); }
    public static void Prealod_fullad() { notWired("Prealod_fullad"); }
    public static void AppLovin_FullAd() { notWired("AppLovin_FullAd"); }
    public static void showChartboost_FULLAD() { notWired("showChartboost_FULLAD"); }
    public static void showChartboost_MOREAPP() { notWired("showChartboost_MOREAPP"); }
    public static void showChartboost_VIDEOADD() { notWired("showChartboost_VIDEOADD"); }
    public static void Adcolony_V4V_Video() { notWired("Adcolony_V4V_Video"); }
    public static void APPNEXT_VIDEO_AD() { notWired("APPNEXT_VIDEO_AD"); }
    public static void displayVideoAds() { notWired("displayVideoAds"); }
    public static void callRewardedVideo() { notWired("callRewardedVideo"); }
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
