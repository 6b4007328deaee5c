package com.kavroworks.test;

import com.kavroworks.library.FirebaseWrapper;
import com.kavroworks.wrapper.CreativeWrapper;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;

/**
 * A Java host for the program's shared library: runs a headless script inside this VM.
 * The script's host-* lines come back here and are passed to the program's native entry
 * points, as the real host would call them.
 *
 * Arguments: the program's library, the test library, the asset folder.
 */
public final class TestHost {
    private static final List<String> failures = new ArrayList<>();

    private TestHost() {}

    /** Runs the driver with a headless command line; returns its exit status. */
    static native int runScript(String[] args);

    /** Calls the program's host operations and analytics, here or on a new native thread. */
    static native void callBridge(boolean onNewThread);

    // Called by the test library for host-pause, host-resume and host-copied.
    static void hostPause() { CreativeWrapper.onAppPaused(); }

    static void hostResume() { CreativeWrapper.onAppResumed(); }

    static void hostCopied(String line) {
        switch (line) {
            case "<bridge>" -> callBridge(false);
            case "<bridge-thread>" -> callBridge(true);
            case "<fail-mail>" -> {
                CreativeWrapper.failNextMail = true;
                callBridge(false);
            }
            case "<null>" -> CreativeWrapper.onCopyFileToSDSuccess(null);
            case "<lone-surrogate>" -> CreativeWrapper.onCopyFileToSDSuccess("a\uD800b");
            case "<nul-and-emoji>" -> CreativeWrapper.onCopyFileToSDSuccess("x\u0000y \uD83D\uDE00");
            default -> CreativeWrapper.onCopyFileToSDSuccess(line);
        }
    }

    private static void check(boolean ok, String what) {
        if (!ok) {
            failures.add(what);
        }
    }

    private static boolean traceHas(List<String> trace, String... parts) {
        return trace.stream().anyMatch(line -> {
            for (String p : parts) {
                if (!line.contains(p)) {
                    return false;
                }
            }
            return true;
        });
    }

    private static int frameOf(List<String> trace, String... parts) {
        for (String line : trace) {
            boolean all = true;
            for (String p : parts) {
                all &= line.contains(p);
            }
            if (all) {
                int start = line.indexOf("\"f\":") + 4;
                return Integer.parseInt(line.substring(start, line.indexOf(',', start)));
            }
        }
        return -1;
    }

    public static void main(String[] args) throws Exception {
        System.load(Path.of(args[0]).toAbsolutePath().toString());
        System.load(Path.of(args[1]).toAbsolutePath().toString());
        final String assets = args[2];

        Path dir = Files.createTempDirectory("jni-host");
        Path script = dir.resolve("script.txt");
        Path tracePath = dir.resolve("trace.jsonl");
        Files.writeString(script, String.join("\n",
                "wait 14",
                "host-pause",
                "wait 1",
                "host-resume",
                "host-copied /sdcard/Pictures/AdamHawa 01.png",
                "host-copied",
                "host-copied <null>",
                "host-copied <lone-surrogate>",
                "host-copied <nul-and-emoji>",
                "host-copied <bridge>",
                "host-copied <bridge-thread>",
                "host-copied <fail-mail>",
                "wait 0.5",
                ""), StandardCharsets.UTF_8);

        int status = runScript(new String[] {"picturebook", "--headless", "--script",
                script.toString(), "--trace", tracePath.toString(), "--assets", assets});
        check(status == 0, "the script ran to its end (status " + status + ")");
        List<String> trace = Files.readAllLines(tracePath, StandardCharsets.UTF_8);

        // Program to host: the menu's screen report, then the bridge's calls.
        String main = Thread.currentThread().getName();
        check(FirebaseWrapper.calls.size() >= 1 && FirebaseWrapper.calls.get(0).equals("logScreen SceneMenu"),
                "the menu reported its screen first: " + FirebaseWrapper.calls);
        check(FirebaseWrapper.calls.contains("logScreen SceneSetting"), "logScreen from the bridge");
        check(FirebaseWrapper.calls.contains("logEvent Button Rate \u2713 \uD83D\uDE00"),
                "logEvent with its two strings intact: " + FirebaseWrapper.calls);
        check(CreativeWrapper.calls.contains("showRate on " + main), "showRate on the VM's thread");
        check(CreativeWrapper.calls.contains("showMore on " + main), "showMore");
        check(CreativeWrapper.calls.stream().anyMatch(c -> c.startsWith("showRate on ") && !c.endsWith(" on " + main)),
                "showRate from a native thread that the program attached: " + CreativeWrapper.calls);
        check(CreativeWrapper.calls.stream().filter(c -> c.startsWith("showMail")).count() == 2,
                "showMail twice (the throwing call is not recorded): " + CreativeWrapper.calls);
        check(traceHas(trace, "\"ev\":\"error\"", "Java exception", "showMail"),
                "the Java exception was cleared and logged");
        check(traceHas(trace, "\"ev\":\"host\"", "\"op\":\"showRate\""), "the trace saw showRate");
        check(traceHas(trace, "\"ev\":\"analytics\"", "\"op\":\"logScreen\"", "SceneMenu"),
                "the trace saw logScreen");

        // Host to program: pause and resume through the native entry points (at 14 s and
        // 15 s); the music is paused only if the menu had started it.
        int paused = frameOf(trace, "\"ev\":\"render\"", "\"op\":\"stop\"");
        int resumed = frameOf(trace, "\"ev\":\"render\"", "\"op\":\"start\"");
        check(paused == 840, "host pause stops drawing at 14 s (frame " + paused + ")");
        check(resumed == 900, "host resume starts drawing again at 15 s (frame " + resumed + ")");
        String at = "\"f\":" + paused + ",";
        int musicStarted = frameOf(trace, "\"ev\":\"music\"", "\"op\":\"play\"");
        boolean musicPlayed = musicStarted >= 0 && musicStarted < paused;
        check(traceHas(trace, at, "\"ev\":\"effect\"", "\"op\":\"pauseAll\""), "host pause pauses effects");
        check(traceHas(trace, at, "\"ev\":\"music\"", "\"op\":\"pause\"") == musicPlayed,
                "host pause pauses the music exactly when it plays");
        check(traceHas(trace, "\"f\":" + resumed + ",", "\"ev\":\"music\"", "\"op\":\"resume\""),
                "host resume resumes music");

        // The copied file's path, shown unchanged; odd strings converted safely.
        String title = "\"title\":\"Screenshot Captured\"";
        check(traceHas(trace, title, "\"text\":\"/sdcard/Pictures/AdamHawa 01.png\""), "the path is shown");
        check(trace.stream().filter(l -> l.contains(title) && l.contains("\"text\":\"\"")).count() == 2,
                "an empty path and a null one show an empty text");
        check(traceHas(trace, "\"ev\":\"error\"", "null string"), "the null string is logged");
        check(traceHas(trace, title, "\"text\":\"a\uFFFDb\"") || traceHas(trace, title, "\"text\":\"a\\ufffdb\""),
                "an unpaired surrogate becomes U+FFFD");
        check(traceHas(trace, title, "\"text\":\"x\\u0000y \uD83D\uDE00\""),
                "a NUL and a character outside the basic plane survive");

        if (!failures.isEmpty()) {
            System.err.println("FAILED:");
            failures.forEach(f -> System.err.println("  " + f));
            System.err.println("trace: " + tracePath);
            System.exit(1);
        }
        Files.delete(script);
        Files.delete(tracePath);
        Files.delete(dir);
        System.out.println("jni host test passed (" + trace.size() + " trace events)");
    }
}
