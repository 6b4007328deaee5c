package com.kavroworks.wrapper;

import java.util.ArrayList;
import java.util.List;

/** The host's wrapper class as the program sees it; records what it is asked to do. */
public final class CreativeWrapper {
    public static final List<String> calls = new ArrayList<>();
    /** When set, the next showMail throws (the program must clear it and go on). */
    public static boolean failNextMail = false;

    private CreativeWrapper() {}

    private static void record(String what) {
        calls.add(what + " on " + Thread.currentThread().getName());
    }

    public static void showRate() { record("showRate"); }

    public static void showMore() { record("showMore"); }

    public static void showMail() {
        if (failNextMail) {
            failNextMail = false;
            throw new IllegalStateException("no mail client");
        }
        record("showMail");
    }

    public static native void onAppPaused();

    public static native void onAppResumed();

    public static native void onCopyFileToSDSuccess(String path);
}
