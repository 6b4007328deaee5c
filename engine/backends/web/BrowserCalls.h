#pragma once

// The browser side of the web backend: functions of the JavaScript library
// `library.js`, linked into the program with emcc's --js-library. Strings are UTF-8;
// every call returns at once (nothing here waits for the browser).
#include <cstdint>

extern "C" {

// ---- the page ----
// Appends one event to window.picturebook.trace; `fieldsJson` is a JSON object of the
// event's own fields (the page adds `t`).
void pb_js_trace(const char* ev, int frame, const char* fieldsJson);
// The program's log line on the browser console (level 1: error).
void pb_js_log(int level, const char* message);
// The backend is ready for the play button (services made), or cannot run (a message).
void pb_js_ready();
void pb_js_fatal(const char* message);
// The book has ended itself: the page shows its goodbye.
void pb_js_goodbye();
// The first frame of the book has been drawn (the page times the start).
void pb_js_first_frame();
// Starts listening to the pointer, the keys, the browser's back and the page's
// visibility (calls come back through the pb_input_* entry points).
void pb_js_install_input(const char* canvasSelector);

// ---- sound (Web Audio) ----
// False when the page has no audio context (no Web Audio).
int pb_audio_available();
// A buffer of `frames` interleaved 16-bit samples of the named file; returns its id (0:
// could not).
int pb_audio_buffer(const char* name, const std::int16_t* samples, int frames, int channels,
                    int rate);
// A buffer of the named file's bytes (copied), decoded by the browser on a thread of its
// own; returns its id at once (0: this browser cannot).
int pb_audio_decode(const char* name, const unsigned char* bytes, int size);
// The samples of a buffer that is still decoding, decoded here; false when not made.
int pb_audio_fill(int buffer, const std::int16_t* samples, int frames, int channels, int rate);
// 1: decoded, 0: decoding, -1: the browser could not decode it (or no such buffer).
int pb_audio_state(int buffer);
// Whether a voice of the buffer still sounds, is paused or waits for its samples.
int pb_audio_sounding(int buffer);
// Forgets the buffer and stops its voices.
void pb_audio_release(int buffer);
// Starts a buffer (a buffer still decoding: when its samples come); returns the voice id
// (0: could not).
int pb_audio_play(int buffer, int loop, double rate, double pan, double gain);
void pb_audio_stop(int voice);
void pb_audio_pause(int voice);
void pb_audio_resume(int voice);
// Slides the voice's gain to `gain` over `seconds` (a paused voice resumes at it).
void pb_audio_ramp(int voice, double gain, double seconds);
// Whether the voice is still sounding, paused or waiting for its samples (false once it
// ended or was stopped).
int pb_audio_alive(int voice);

// ---- pictures (createImageBitmap, in a Web Worker where the browser can) ----
// False when the browser makes no bitmaps at all.
int pb_picture_available();
// Starts decoding a copy of the file's bytes; returns the job's id at once.
int pb_picture_decode(const unsigned char* bytes, int size);
// 1: decoded, 0: decoding, -1: the browser could not decode it (or no such job).
int pb_picture_state(int job);
// A decoded job's picture as a texture of the program's WebGL context (its GL name, 0 when
// none could be made) and its size; the job is done with either way.
unsigned int pb_picture_upload(int job, int* width, int* height);
// Forgets the job (a decode under way is dropped when it ends).
void pb_picture_cancel(int job);
// Bytes of the decoded pictures not uploaded yet.
double pb_picture_held();

// ---- local storage ----
// The value of a key as a malloc'd string (the caller frees it); null when there is none.
// `status` is 1 for a value, 0 for none, -1 when the storage cannot be used.
char* pb_storage_get(const char* key, int* status);
// False when the value could not be written (no storage, quota).
int pb_storage_set(const char* key, const char* value);
int pb_storage_remove(const char* key);
int pb_storage_has(const char* key);

// ---- the site's packs ----
// True when every pack that holds the screen's files is in the file system.
int pb_screen_arrived(const char* screen);

// ---- leaving the book ----
// Opens the address in a new tab (mailto: in the mail program); false when refused.
int pb_open_url(const char* url);
void pb_message_box(const char* title, const char* text);

// ---- the web view (an <iframe> over the canvas) ----
int pb_webview_create(int handle);
void pb_webview_load(int view, const char* url);
// The frame in design points (origin bottom-left) of a design canvas of designW x designH.
void pb_webview_frame(int view, double x, double y, double w, double h, double designW,
                      double designH);
void pb_webview_visible(int view, int visible);
void pb_webview_destroy(int view);

} // extern "C"
