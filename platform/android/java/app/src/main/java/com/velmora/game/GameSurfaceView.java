package com.velmora.game;

import android.content.Context;
import android.opengl.GLSurfaceView;
import android.view.KeyEvent;
import android.view.MotionEvent;

/**
 * The full-screen GL ES 2 surface. Touches and the back key are passed on
 * from the UI thread (the game queues them for its next frame); pause and
 * resume go to the GL thread first, so the game hears of them even while the
 * view stops drawing.
 */
final class GameSurfaceView extends GLSurfaceView {
    GameSurfaceView(Context context) {
        super(context);
        setEGLContextClientVersion(2);
        int[] bits = GameNative.nativeGLContextAttrs();   // r, g, b, a, depth, stencil
        setEGLConfigChooser(bits[0], bits[1], bits[2], bits[3], bits[4], bits[5]);
        setPreserveEGLContextOnPause(true);
        setRenderer(new GameRenderer());
        setFocusableInTouchMode(true);
        requestFocus();
    }

    @Override
    public boolean onTouchEvent(MotionEvent e) {
        switch (e.getActionMasked()) {
            case MotionEvent.ACTION_DOWN:
            case MotionEvent.ACTION_POINTER_DOWN:
                send(GameNative.TOUCH_DOWN, e, e.getActionIndex());
                break;
            case MotionEvent.ACTION_UP:
            case MotionEvent.ACTION_POINTER_UP:
                send(GameNative.TOUCH_UP, e, e.getActionIndex());
                break;
            case MotionEvent.ACTION_MOVE:
                for (int i = 0; i < e.getPointerCount(); ++i) send(GameNative.TOUCH_MOVE, e, i);
                break;
            case MotionEvent.ACTION_CANCEL:
                for (int i = 0; i < e.getPointerCount(); ++i) send(GameNative.TOUCH_CANCEL, e, i);
                break;
            default:
                return false;
        }
        return true;
    }

    private static void send(int action, MotionEvent e, int index) {
        GameNative.nativeOnTouch(action, e.getPointerId(index), e.getX(index), e.getY(index));
    }

    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        if (keyCode != KeyEvent.KEYCODE_BACK) return super.onKeyDown(keyCode, event);
        GameNative.nativeOnBackKey(true);
        return true;
    }

    @Override
    public boolean onKeyUp(int keyCode, KeyEvent event) {
        if (keyCode != KeyEvent.KEYCODE_BACK) return super.onKeyUp(keyCode, event);
        GameNative.nativeOnBackKey(false);
        return true;
    }

    @Override
    public void onPause() {
        queueEvent(GameNative::nativeOnPause);
        super.onPause();
    }

    @Override
    public void onResume() {
        super.onResume();
        queueEvent(GameNative::nativeOnResume);
    }
}
