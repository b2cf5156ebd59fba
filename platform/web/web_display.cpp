#include "platform/web/web_display.h"

#include <emscripten.h>

#include <algorithm>
#include <string>

#include "platform/keyboard/drawing_keys.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/keyboard/key_names.h"
#include "platform/screen/cp437.h"

namespace dos {
namespace {

constexpr int kPressed = 1;
constexpr int kReleased = 0;
constexpr int kAllKeysUp = 2;  // the page lost the keyboard
constexpr int kOnce = 3;       // a key given once, not held: the pointer's, a file come in
constexpr int kNameBytes = 32;
// A wait for a key still wakes now and then; nothing depends on it.
constexpr long long kLongestWaitMs = 1000;
// The page must get its event loop back this often, even when the game is behind its clock:
// otherwise nothing is drawn and no key comes in.
constexpr std::chrono::milliseconds kLongestBusy{12};

// The next key event the page queued: its kind, or -1 when none waits.
EM_JS(int, zv_js_next_key, (int* code, char* name, int nameBytes), {
  var queue = Module.zvKeyQueue;
  if (!queue || queue.length == 0) return -1;
  var e = queue.shift();
  HEAP32[code >> 2] = e.code;
  stringToUTF8(e.name || "", name, nameBytes);
  return e.kind;
});
EM_JS(int, zv_js_keys_waiting, (), { return Module.zvKeyQueue ? Module.zvKeyQueue.length : 0; });
// Sleeps in the browser's event loop for `ms` or until the page queues a key event
// (shell.html calls Module.zvWakeForKey), whichever comes first.
EM_ASYNC_JS(void, zv_js_wait_for_key, (int ms), {
  if (Module.zvKeyQueue && Module.zvKeyQueue.length > 0) return;
  await new Promise(function (resolve) {
    var timer = setTimeout(function () { Module.zvWakeForKey = null; resolve(); }, ms);
    Module.zvWakeForKey = function () { clearTimeout(timer); Module.zvWakeForKey = null; resolve(); };
  });
});
EM_JS(double, zv_js_page_ms, (), { return Module.zvPageMs ? Module.zvPageMs() : performance.now(); });
// The canvas's size in the screen's pixels, as the page lays it out; false before it has.
EM_JS(int, zv_js_canvas_size, (int* width, int* height), {
  var size = Module.zvCanvasSize;
  if (!size) return 0;
  HEAP32[width >> 2] = size.width;
  HEAP32[height >> 2] = size.height;
  return 1;
});
// Gives the canvas its new size (which blanks it); the picture is put on it right after.
EM_JS(void, zv_js_resize_canvas, (int width, int height), {
  if (Module.zvResizeCanvas) Module.zvResizeCanvas(width, height);
});
// Puts the area (x, y, w, h) of `rgba`, a whole canvas of width x height, on the canvas.
EM_JS(void, zv_js_put_picture, (const std::uint8_t* rgba, int width, int height, int x, int y, int w, int h), {
  if (Module.zvPutPicture) Module.zvPutPicture(rgba, width, height, x, y, w, h);
});
EM_JS(int, zv_js_aside, (const char* text), { return Module.zvAside ? Module.zvAside(UTF8ToString(text)) : 0; });
EM_JS(void, zv_js_screen_changed, (), { if (Module.zvScreenChanged) Module.zvScreenChanged(); });
// The page's script gives the keys and the mouse a program that draws takes (drawing_keys.h).
EM_JS(void, zv_js_drawing, (int on), { Module.zvDrawing = !!on; });

// The INKEY$ text of a key the page named by its key-script name ("Up", "Enter", ...), or of
// the character typed, in the code page.
std::string KeyText(const std::string& name) {
  if (const std::optional<std::string> named = KeyFromName(name)) return *named;
  const std::string typed = Utf8ToCp437(name);
  if (typed.size() != 1 || static_cast<std::uint8_t>(typed[0]) < 0x20) return "";
  if (typed == "?" && name != "?") return "";  // a character the code page lacks
  return typed;
}

// The buttons by their numbers in the browser's standard gamepad mapping.
std::optional<PadButton> StandardPadButton(int number) {
  switch (number) {
    case 0: return PadButton::kA;
    case 1: return PadButton::kB;
    case 2: return PadButton::kX;
    case 3: return PadButton::kY;
    case 8: return PadButton::kBack;
    case 9: return PadButton::kStart;
    case 12: return PadButton::kUp;
    case 13: return PadButton::kDown;
    case 14: return PadButton::kLeft;
    case 15: return PadButton::kRight;
    default: return std::nullopt;
  }
}

}  // namespace

std::chrono::nanoseconds PageTime() {
  return std::chrono::nanoseconds(static_cast<long long>(zv_js_page_ms() * 1e6));
}

WebDisplay::WebDisplay(ConsoleFont font) : font_(std::move(font)) {
  OnDrawingKeysChange([](bool on) { zv_js_drawing(on ? 1 : 0); });
  TextScreen blank;
  DrawScreen(picture_, font_, blank, true);
  FollowCanvasSize();
  if (shown_.width() == 0) {  // no size from the page: the card's own
    shown_.Resize(TextPicture::kWidth, TextPicture::kHeight);
    shownRgba_.assign(static_cast<std::size_t>(shown_.width()) * shown_.height() * 4, 0);
    zv_js_resize_canvas(shown_.width(), shown_.height());
    PutShown(shown_.RedrawAll(picture_));
  }
}

void WebDisplay::Present(const TextScreen& screen) {
  const bool force = screen_ != &screen;
  screen_ = &screen;
  FollowCanvasSize();
  UpdatePicture(force);
  if (PageTime() - lastYield_ >= kLongestBusy) {
    emscripten_sleep(0);
    Yielded();
  }
}

void WebDisplay::FollowCanvasSize() {
  int width = 0;
  int height = 0;
  if (!zv_js_canvas_size(&width, &height) || width < 1 || height < 1) return;
  if (width == shown_.width() && height == shown_.height()) return;
  shown_.Resize(width, height);
  shownRgba_.assign(static_cast<std::size_t>(width) * height * 4, 0);
  zv_js_resize_canvas(width, height);
  PutShown(shown_.RedrawAll(picture_));
}

void WebDisplay::PutShown(const StretchedPicture::Rect& area) {
  if (area.w <= 0 || area.h <= 0) return;
  // The stretched picture holds 0xAARRGGBB words; the canvas takes the bytes R, G, B, A.
  const int width = shown_.width();
  for (int y = area.y; y < area.y + area.h; ++y) {
    const std::uint32_t* from = shown_.Row(y) + area.x;
    std::uint8_t* to = &shownRgba_[(static_cast<std::size_t>(y) * width + area.x) * 4];
    for (int x = 0; x < area.w; ++x, to += 4) {
      const std::uint32_t pixel = from[x];
      to[0] = static_cast<std::uint8_t>(pixel >> 16);
      to[1] = static_cast<std::uint8_t>(pixel >> 8);
      to[2] = static_cast<std::uint8_t>(pixel);
      to[3] = 0xFF;
    }
  }
  zv_js_put_picture(shownRgba_.data(), width, shown_.height(), area.x, area.y, area.w, area.h);
}

std::string WebDisplay::PadKeyName(int standardButton) const {
  const std::optional<PadButton> button = StandardPadButton(standardButton);
  const std::optional<std::string> key = button ? PadButtonKey(*button, keyUse_, padBindings_) : std::nullopt;
  return key ? KeyScriptName(*key) : "";
}

void WebDisplay::Yielded() { lastYield_ = PageTime(); }

void WebDisplay::Refresh() {
  FollowCanvasSize();
  if (screen_ != nullptr && updates_.AnyBlinking()) UpdatePicture(false);
}

void WebDisplay::UpdatePicture(bool force) {
  bool changed = false;
  // Only the changed cells are stretched again; the canvas gets one stretch of a row at a time,
  // from the first changed cell's box to the last one's.
  updates_.Update(picture_, font_, *screen_, BlinkVisible(PageTime()), force, ShownPalette().colours,
                  [&](int row, int first, int last, const ChangedCells& cells, const ChangedLines&) {
                    for (int col = first; col <= last; ++col) {
                      if (cells.test(static_cast<std::size_t>(col - 1))) shown_.RedrawCell(picture_, row, col);
                    }
                    const StretchedPicture::Rect from = shown_.CellBox(row, first), to = shown_.CellBox(row, last);
                    PutShown({from.x, from.y, to.x + to.w - from.x, from.h});
                    changed = true;
                  });
  if (changed) zv_js_screen_changed();
}

void WebDisplay::Take(const KeyEvent& event, KeyBuffer& keys) {
  if (event.kind == kAllKeysUp) {
    held_.ReleaseAll(keys);
  } else if (event.kind == kReleased) {
    held_.Release(event.code, keys);
  } else if (event.kind == kPressed) {
    const std::string key = KeyText(event.name);
    if (!key.empty()) held_.Press(event.code, key, keys, PageTime());
  } else if (event.kind == kOnce) {
    if (const std::optional<std::string> key = KeyFromName(event.name)) keys.Push(*key);
  }
}

void WebDisplay::Pump(KeyBuffer& keys) {
  std::vector<KeyEvent> told;
  told.swap(told_);
  for (const KeyEvent& event : told) Take(event, keys);
  int code = 0;
  char name[kNameBytes];
  for (int kind = zv_js_next_key(&code, name, kNameBytes); kind >= 0; kind = zv_js_next_key(&code, name, kNameBytes)) {
    Take(KeyEvent{kind, code, name}, keys);
  }
  held_.Repeat(keys, PageTime());
}

bool WebDisplay::WaitForInput(std::chrono::nanoseconds timeout) {
  const std::chrono::nanoseconds deadline = PageTime() + timeout;
  for (;;) {
    const std::chrono::nanoseconds now = PageTime();
    Refresh();
    // A held key's repeat is input too (a dialog waiting for a key acts on it), told once.
    const std::optional<std::chrono::nanoseconds> repeat = held_.NextRepeat();
    const bool repeatAhead = repeat && *repeat != repeatTold_;
    if (repeatAhead && *repeat <= now) {
      repeatTold_ = *repeat;
      return true;
    }
    // The events are kept for the next Pump, so a wait that goes on is not woken by them again.
    if (zv_js_keys_waiting() > 0) {
      int code = 0;
      char name[kNameBytes];
      for (int kind = zv_js_next_key(&code, name, kNameBytes); kind >= 0; kind = zv_js_next_key(&code, name, kNameBytes)) {
        told_.push_back(KeyEvent{kind, code, name});
      }
      return true;
    }
    if (now >= deadline) return false;
    std::chrono::nanoseconds wake = deadline;
    if (repeatAhead) wake = std::min(wake, *repeat);
    if (screen_ != nullptr && updates_.AnyBlinking()) wake = std::min(wake, (now / kBlinkHalfPeriod + 1) * kBlinkHalfPeriod);
    // Whole milliseconds, rounded up, so a wait never turns into a spin; a key ends it at once.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(std::max(wake - now, std::chrono::nanoseconds{0}));
    zv_js_wait_for_key(static_cast<int>(std::clamp<long long>(ms.count(), 1, kLongestWaitMs)));
    Yielded();
  }
}

bool WebDisplay::ShowAside(std::string_view cp437) {
  const std::string text = Cp437ToUtf8(cp437);
  return zv_js_aside(text.c_str()) != 0;
}

}  // namespace dos
