/*
 * Gives C++ the page's services through EM_JS and EM_ASYNC_JS bridges that work on the object kept
 * at Module.linework. Pixels and rectangles are read straight out of the wasm heap, and strings
 * cross as a pointer plus a byte length. The tape text comes back in a buffer malloc'd on the
 * JavaScript side, which TapeText frees. lw_sleep and lw_wake share Module.linework.wake, and
 * pointer events return through the exported lw_web_pointer.
 */
#include "hosts/web/Page.h"

#include <emscripten.h>

#include <cstdlib>

// The JavaScript half of each call; `Module.linework` is set up by the page.
// clang-format off
EM_JS(void, lw_show, (const std::uint8_t* rgba, const int* parts, int count), {
  const page = Module.linework;
  const image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 480 * 4), 640, 480);
  const shown = [];
  for (let i = 0; i < count; ++i) {
    // `parts` is a byte address, so >> 2 makes it a HEAP32 index. Right and bottom are inclusive,
    // so left 10 and right 19 give a width of 10.
    const at = (parts >> 2) + 4 * i;  // left, top, right, bottom, both edges in
    const [x, y, w, h] = [HEAP32[at], HEAP32[at + 1], HEAP32[at + 2] - HEAP32[at] + 1, HEAP32[at + 3] - HEAP32[at + 1] + 1];
    page.context.putImageData(image, 0, 0, x, y, w, h);
    shown.push([x, y, w, h]);
  }
  page.shown(shown);
});

// A message posted to its own channel resolves on a later task, so the browser's queued tasks run
// in between without a timer's minimum delay.
EM_ASYNC_JS(void, lw_yield, (), {
  await new Promise(resolve => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(0);
  });
});

// Only one sleeper is registered at a time. With a negative timeout no timer is set, and only a
// wake ends the sleep.
EM_ASYNC_JS(void, lw_sleep, (int timeoutMs), {
  await new Promise(resolve => {
    let timer = 0;
    const wake = () => {
      Module.linework.wake = null;
      if (timer) clearTimeout(timer);
      resolve();
    };
    Module.linework.wake = wake;
    if (timeoutMs >= 0) timer = setTimeout(wake, timeoutMs);
  });
});

EM_JS(void, lw_wake, (), {
  if (Module.linework.wake) Module.linework.wake();
});

EM_JS(void, lw_sync, (), {
  Module.linework.syncFolder();
});

// Removes any earlier listeners first, so each call replaces them. Buttons count only after a
// press that began on the canvas, and `passive: false` lets the pointerdown handler call
// preventDefault.
EM_JS(void, lw_listen_pointer, (lw::WebHost* host), {
  const page = Module.linework;
  if (page.stopPointer) page.stopPointer();
  page.stopPointer = null;
  if (!host) return;
  const canvas = page.canvas;
  let pressed = false;  // a press began on the canvas: its buttons are the program's
  const send = event => {
    if (!event.isPrimary) return;
    if (pressed && event.buttons === 0) pressed = false;
    _lw_web_pointer(host, event.clientX, event.clientY, pressed ? event.buttons : 0);
  };
  const down = event => {
    if (!event.isPrimary) return;
    event.preventDefault();  // no text selection, no scrolling, no emulated mouse
    canvas.focus({ preventScroll: true });
    if (canvas.setPointerCapture) canvas.setPointerCapture(event.pointerId);
    pressed = true;
    send(event);
  };
  const options = { passive: false };
  canvas.addEventListener('pointerdown', down, options);
  document.addEventListener('pointermove', send);
  document.addEventListener('pointerup', send);
  document.addEventListener('pointercancel', send);
  page.stopPointer = () => {
    canvas.removeEventListener('pointerdown', down, options);
    document.removeEventListener('pointermove', send);
    document.removeEventListener('pointerup', send);
    document.removeEventListener('pointercancel', send);
  };
});

EM_JS(void, lw_canvas_box, (double* box), {
  const r = Module.linework.canvas.getBoundingClientRect();
  HEAPF64.set([r.left, r.top, r.width, r.height], box >> 3);
});

// Returns null when the page has no tape; otherwise the +1 leaves room for the terminating zero.
EM_JS(char*, lw_tape_text, (), {
  const tape = Module.linework.tape;
  if (tape === undefined || tape === null) return 0;
  const size = lengthBytesUTF8(tape) + 1;
  const text = _malloc(size);
  stringToUTF8(tape, text, size);
  return text;
});

EM_JS(void, lw_snapped, (const char* file, int size), {
  Module.linework.onSnap(UTF8ToString(file, size));
});

EM_JS(void, lw_console, (const char* text, int size), {
  Module.linework.onConsole(UTF8ToString(text, size));
});
EM_JS(void, lw_ended, (const char* ending, int size, double millis), {
  Module.linework.onEnd(UTF8ToString(ending, size), millis);
});
// clang-format on

namespace lw::page {

double Now() { return emscripten_get_now(); }
// The page reads each area as its four ints in a row.
static_assert(sizeof(Rect) == 4 * sizeof(int));
void Show(const std::uint8_t* rgba, std::span<const Rect> parts) {
  // Passes the address of the first rectangle's `left`, which the static_assert lets the page read
  // as consecutive ints.
  lw_show(rgba, &parts.data()->left, static_cast<int>(parts.size()));
}
void Yield() { lw_yield(); }
void Sleep(int timeoutMs) { lw_sleep(timeoutMs); }
void Wake() { lw_wake(); }
void SyncDrawingFolder() { lw_sync(); }
void ListenToPointer(WebHost* host) { lw_listen_pointer(host); }

CanvasBox Canvas() {
  double box[4] = {};
  lw_canvas_box(box);
  return {box[0], box[1], box[2], box[3]};
}

std::optional<std::string> TapeText() {
  char* raw = lw_tape_text();
  if (raw == nullptr) return std::nullopt;
  // Copies the text out before freeing the buffer that lw_tape_text allocated.
  std::string text(raw);
  std::free(raw);
  return text;
}

void Snapped(std::string_view file) { lw_snapped(file.data(), static_cast<int>(file.size())); }
void ConsoleWrite(std::string_view text) { lw_console(text.data(), static_cast<int>(text.size())); }

void Ended(std::string_view ending, std::uint64_t millis) {
  lw_ended(ending.data(), static_cast<int>(ending.size()), static_cast<double>(millis));
}

}  // namespace lw::page
