package com.kavroworks.library;

import java.util.ArrayList;
import java.util.List;

/** The host's analytics class; records each report. */
public final class FirebaseWrapper {
    public static final List<String> calls = new ArrayList<>();

    private FirebaseWrapper() {}

    public static void logScreen(String screen) { calls.add("logScreen " + screen); }

    public static void logEvent(String category, String action) {
        calls.add("logEvent " + category + " " + action);
    }
}
