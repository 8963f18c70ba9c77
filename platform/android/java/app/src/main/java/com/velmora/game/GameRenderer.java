package com.velmora.game;

import android.opengl.GLSurfaceView;

import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/** Runs on the view's GL thread, which is the game thread. */
final class GameRenderer implements GLSurfaceView.Renderer {
    @Override
    public void onSurfaceCreated(GL10 unused, EGLConfig config) {
        // Also after the context was lost: the game uploads its images again.
        GameNative.nativeOnSurfaceCreated();
    }

    @Override
    public void onSurfaceChanged(GL10 unused, int width, int height) {
        GameNative.nativeOnSurfaceChanged(width, height);
    }

    @Override
    public void onDrawFrame(GL10 unused) {
        GameNative.nativeOnDrawFrame();
    }
}
