#include "platform/window/window_display.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "platform/files/game_folder.h"
#include "platform/host.h"
#include "platform/keyboard/drawing_keys.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/vga/png_file.h"

namespace dos {
namespace {

constexpr const char* kWindowTitle = "Zorbs Voyra";
// The monitor showed the 720x400 picture at 4:3.
constexpr int kShownWidthUnits = 4;
constexpr int kShownHeightUnits = 3;
// No point in showing pictures more often than the card drew them.
constexpr std::chrono::nanoseconds kShowGap{static_cast<long long>(1e9 / kVgaFramesPerSecond)};
constexpr long long kLongestWaitMs = 1'000'000;  // SDL takes an int
// A picture saved with F12 is named in the title for this long.
constexpr std::chrono::seconds kSavedTitleShown{3};

// The largest rectangle of the shown shape that fits the output, centred in it.
SDL_Rect ShownRect(int outWidth, int outHeight, bool squarePixels) {
  SDL_Rect rect{0, 0, 0, 0};
  if (squarePixels) {
    int factor = std::max(1, std::min(outWidth / kPictureWidthPixels, outHeight / kPictureHeightPixels));
    rect.w = kPictureWidthPixels * factor;
    rect.h = kPictureHeightPixels * factor;
  } else if (static_cast<long>(outWidth) * kShownHeightUnits > static_cast<long>(outHeight) * kShownWidthUnits) {
    rect.h = outHeight;
    rect.w = outHeight * kShownWidthUnits / kShownHeightUnits;
  } else {
    rect.w = outWidth;
    rect.h = outWidth * kShownHeightUnits / kShownWidthUnits;
  }
  rect.x = (outWidth - rect.w) / 2;
  rect.y = (outHeight - rect.h) / 2;
  return rect;
}

// SDL falls back on drivers that show nothing when it finds no desktop; they are used only
// when asked for by name (SDL_VIDEODRIVER), as the tests do.
bool InvisibleDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return true;
  const std::string_view name(driver);
  if (name != "offscreen" && name != "dummy") return false;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return asked == nullptr || name != asked;
}

// Without graphics hardware SDL's accelerated renderer is OpenGL drawn on the processor, which
// loads a whole compiler (some 60 MB) to stretch a 720x400 picture; SDL's own software renderer
// does that far more cheaply. A renderer asked for by name (SDL_RENDER_DRIVER) still wins.
void ChooseRenderer() {
  std::error_code error;
  for (const auto& node : std::filesystem::directory_iterator("/dev/dri", error)) {
    const std::string name = node.path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return;  // a graphics card to draw with
  }
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // nor OpenGL behind the window's own pixels
}

// Why SDL found no desktop to open the window on: the one named is not there, or none is.
std::string NoDesktop() {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* named = std::getenv(variable);
    if (named == nullptr || *named == '\0') continue;
    const std::string server = std::string_view(variable) == "DISPLAY" ? "no X server" : "no Wayland compositor";
    return server + " answers at " + variable + "=" + ShownName(named);
  }
  return "no desktop to open it on (DISPLAY and WAYLAND_DISPLAY are not set)";
}

// SDL's reason is read before `undo` gives back what was set up.
template <typename Undo>
[[noreturn]] void Fail(const std::string& what, Undo undo) {
  std::string message = "cannot open a window: " + what + ": " + SDL_GetError();
  undo();
  throw DisplayError(message, kCannotStartStatus);
}

}  // namespace

std::uint32_t WindowDisplay::Shot::At(int x, int y) const {
  const std::uint8_t* at = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  return (std::uint32_t{at[0]} << 16) | (std::uint32_t{at[1]} << 8) | at[2];
}

WindowDisplay::WindowDisplay(ConsoleFont font, WindowOptions options)
    : font_(font),
      options_(std::move(options)),
      start_(std::chrono::steady_clock::now()),
      keys_({options_.closeKey, options_.focusLostKey, options_.padKeys, options_.padBindings}) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail(NoDesktop(), [] {});
  if (InvisibleDriver()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw DisplayError("cannot open a window: " + NoDesktop(), kCannotStartStatus);
  }
  int width = options_.width;
  int height = options_.height;
  if (width <= 0 || height <= 0) {
    SDL_Rect desktop{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) desktop = SDL_Rect{0, 0, 0, 0};
    const WindowSize first = FirstWindowSize({desktop.w, desktop.h}, options_.squarePixels);
    width = first.width;
    height = first.height;
  }
  window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) Fail("the window", [] { SDL_QuitSubSystem(SDL_INIT_VIDEO); });
  SDL_SetWindowMinimumSize(window_, kPictureWidthPixels / 2, kPictureHeightPixels / 2);
  ChooseRenderer();
  windowedWidth_ = width;
  windowedHeight_ = height;
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  SDL_RendererInfo rendererInfo{};
  // SDL's software renderer draws into the window's surface too, but copies a whole texture
  // there and the whole window to the screen at every picture: the stretch is drawn there itself.
  if (renderer_ != nullptr && !options_.squarePixels && SDL_GetRendererInfo(renderer_, &rendererInfo) == 0 &&
      std::string_view(rendererInfo.name) == "software") {
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    onSurface_ = OpenSurface();
    if (!onSurface_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  }
  if (renderer_ != nullptr) {
    pictureTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                        kPictureWidthPixels, kPictureHeightPixels);
  }
  if (pictureTexture_ == nullptr && !onSurface_) {
    Fail("the renderer", [this] {
      if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
      SDL_DestroyWindow(window_);
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    });
  }
  if (pictureTexture_ != nullptr) {
    SDL_SetTextureScaleMode(pictureTexture_, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(pictureTexture_, SDL_BLENDMODE_NONE);  // every pixel opaque: copied, not blended
  }
  if (options_.fullScreen) {
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowCursor(SDL_DISABLE);
  }
  SDL_StartTextInput();
  // Gamepads are a comfort: without SDL's controller layer the keyboard still plays.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) gamepads_ = std::make_unique<Gamepads>();
  TextScreen blank;
  DrawScreen(picture_, font_, blank, true);
  changed_.fill(Span{1, kScreenCols});
  Show();
}

WindowDisplay::~WindowDisplay() {
  ReportWindowState(State());
  if (gamepads_) {
    gamepads_.reset();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  if (shownTexture_ != nullptr) SDL_DestroyTexture(shownTexture_);
  if (asideTexture_ != nullptr) SDL_DestroyTexture(asideTexture_);
  if (pictureTexture_ != nullptr) SDL_DestroyTexture(pictureTexture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::chrono::nanoseconds WindowDisplay::Now() const {
  if (options_.clock) return options_.clock();
  return std::chrono::steady_clock::now() - start_;
}

void WindowDisplay::Present(const TextScreen& screen) {
  const bool force = screen_ != &screen;
  screen_ = &screen;
  UpdatePicture(force);
  ShowIfDue();
}

void WindowDisplay::UpdatePicture(bool force) {
  updates_.Update(picture_, font_, *screen_, BlinkVisible(Now()), force, ShownPalette().colours,
                  [this](int row, int first, int last, const ChangedCells& cells, const ChangedLines& lines) {
                    dirty_ = true;
                    Span& span = changed_[static_cast<std::size_t>(row - 1)];
                    span.first = std::min(span.first, first);
                    span.last = std::max(span.last, last);
                    unstretched_[static_cast<std::size_t>(row - 1)] |= cells;
                    ChangedLines& unshown = unshownLines_[static_cast<std::size_t>(row - 1)];
                    for (int col = first; col <= last; ++col) {
                      unshown[static_cast<std::size_t>(col - 1)] |= lines[static_cast<std::size_t>(col - 1)];
                    }
                  });
}

void WindowDisplay::ShowIfDue() {
  if (dirty_ && Now() >= nextShow_) Show();
}

void WindowDisplay::Show() {
  Draw();
  if (onSurface_) {
    PresentSurface();
  } else {
    SDL_RenderPresent(renderer_);
  }
  dirty_ = false;
  nextShow_ = Now() + kShowGap;
}

void WindowDisplay::UploadChanges() {
  // Only the cells drawn since the last upload go to the texture, row by row of cells.
  for (int row = 1; row <= kScreenRows; ++row) {
    Span& span = changed_[static_cast<std::size_t>(row - 1)];
    if (span.first > span.last) continue;
    const SDL_Rect rect{(span.first - 1) * kCellWidthPixels, (row - 1) * kCellHeightPixels,
                        (span.last - span.first + 1) * kCellWidthPixels, kCellHeightPixels};
    const std::uint8_t* pixels = &picture_.rgba[static_cast<std::size_t>(rect.y) * TextPicture::kPitchBytes +
                                                static_cast<std::size_t>(rect.x) * 4];
    SDL_UpdateTexture(pictureTexture_, &rect, pixels, TextPicture::kPitchBytes);
    span = Span{};
  }
}

void WindowDisplay::StretchChanges() {
  auto upload = [this](const StretchedPicture::Rect& rect) {
    if (rect.w <= 0 || rect.h <= 0) return;
    const SDL_Rect area{rect.x, rect.y, rect.w, rect.h};
    SDL_UpdateTexture(shownTexture_, &area, stretched_.Row(rect.y) + rect.x, stretched_.PitchBytes());
  };
  if (stretchedWhole_) {
    upload(stretched_.RedrawAll(picture_));
    for (ChangedCells& cells : unstretched_) cells.reset();
    stretchedWhole_ = false;
    return;
  }
  // Only the changed cells' shown pixels are worked out again; each row of cells goes up as one
  // stretch, from its first changed cell to its last (one call copies faster than many).
  for (int row = 1; row <= kScreenRows; ++row) {
    ChangedCells& cells = unstretched_[static_cast<std::size_t>(row - 1)];
    if (cells.none()) continue;
    StretchedPicture::Rect stretch;
    for (int col = 1; col <= kScreenCols; ++col) {
      if (!cells.test(static_cast<std::size_t>(col - 1))) continue;
      const StretchedPicture::Rect box = stretched_.RedrawCell(picture_, row, col);
      if (stretch.w == 0) stretch = box;
      stretch.w = box.x + box.w - stretch.x;
    }
    upload(stretch);
    cells.reset();
  }
}

void WindowDisplay::Draw() {
  if (onSurface_) {
    DrawOnSurface();
    return;
  }
  int outWidth = 0;
  int outHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &outWidth, &outHeight);
  const SDL_Rect shown = ShownRect(outWidth, outHeight, options_.squarePixels);
  // Only the margins around the picture are cleared: the picture covers the rest, and a clear
  // of the whole window costs as much again as the picture's copy.
  const SDL_Rect margins[] = {{0, 0, outWidth, shown.y},
                              {0, shown.y + shown.h, outWidth, outHeight - shown.y - shown.h},
                              {0, shown.y, shown.x, shown.h},
                              {shown.x + shown.w, shown.y, outWidth - shown.x - shown.w, shown.h}};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  for (const SDL_Rect& margin : margins) {
    if (margin.w > 0 && margin.h > 0) SDL_RenderFillRect(renderer_, &margin);
  }
  if (!options_.squarePixels && (stretched_.width() != shown.w || stretched_.height() != shown.h)) {
    ResizeStretched(shown.w, shown.h);
  }
  if (options_.squarePixels || shownTexture_ == nullptr) {
    UploadChanges();
    SDL_RenderCopy(renderer_, pictureTexture_, nullptr, &shown);
    stretchedWhole_ = true;  // not kept up to date meanwhile
    return;
  }
  // The picture's own texture waits (its changes kept) until it is the one shown.
  StretchChanges();
  SDL_RenderCopy(renderer_, shownTexture_, nullptr, &shown);
  DrawAside();
}

void WindowDisplay::OutputSize(int& width, int& height) const {
  width = height = 0;
  if (!onSurface_) {
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return;
  }
  if (const SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
    width = surface->w;
    height = surface->h;
  }
}

std::optional<WindowDisplay::Place> WindowDisplay::AsideRect() const {
  int outWidth = 0;
  int outHeight = 0;
  OutputSize(outWidth, outHeight);
  const SDL_Rect shown = ShownRect(outWidth, outHeight, options_.squarePixels);
  const int below = outHeight - (shown.y + shown.h);
  if (below < kCellHeightPixels || outWidth < kPictureWidthPixels) return std::nullopt;
  return Place{(outWidth - kPictureWidthPixels) / 2, shown.y + shown.h + (below - kCellHeightPixels) / 2,
               kPictureWidthPixels, kCellHeightPixels};
}

void WindowDisplay::DrawAside() {
  const std::optional<Place> place = AsideRect();
  if (!place || aside_.empty() || asideTexture_ == nullptr) return;
  const SDL_Rect row{0, 0, kPictureWidthPixels, kCellHeightPixels};
  const SDL_Rect to{place->x, place->y, place->w, place->h};
  SDL_RenderCopy(renderer_, asideTexture_, &row, &to);
}

bool WindowDisplay::ShowAside(std::string_view cp437) {
  if (!AsideRect()) {
    aside_.clear();
    return false;
  }
  if (aside_ == cp437) return true;
  aside_ = std::string(cp437.substr(0, kScreenCols));
  // The line as a row of cells in light grey on black, in the card's own font.
  TextPicture line;
  for (int col = 1; col <= kScreenCols; ++col) {
    const std::size_t at = static_cast<std::size_t>(col - 1);
    const std::uint8_t ch = at < aside_.size() ? static_cast<std::uint8_t>(aside_[at]) : ' ';
    DrawCell(line, font_, 1, col, ScreenCell{ch, Attribute(kLightGrey, kBlack)}, true);
  }
  if (onSurface_) {
    asidePixels_.resize(static_cast<std::size_t>(kPictureWidthPixels) * kCellHeightPixels);
    for (int y = 0; y < kCellHeightPixels; ++y) {
      for (int x = 0; x < kPictureWidthPixels; ++x) {
        asidePixels_[static_cast<std::size_t>(y) * kPictureWidthPixels + x] = 0xFF000000u | line.At(x, y);
      }
    }
    asideUnshown_ = true;
    dirty_ = true;
    return true;
  }
  if (asideTexture_ == nullptr) {
    asideTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                      kPictureWidthPixels, kCellHeightPixels);
  }
  if (asideTexture_ != nullptr) {
    const SDL_Rect row{0, 0, kPictureWidthPixels, kCellHeightPixels};
    SDL_UpdateTexture(asideTexture_, &row, line.rgba.data(), TextPicture::kPitchBytes);
  }
  dirty_ = true;
  return true;
}

bool WindowDisplay::OpenSurface() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return false;
  // The stretch's own 0xAARRGGBB words, as they are.
  const Uint32 format = surface->format->format;
  return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}

void WindowDisplay::DrawOnSurface() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);  // another after each change of size
  if (surface == nullptr) return;
  const SDL_Rect shown = ShownRect(surface->w, surface->h, false);
  if (surface != surface_ || stretched_.width() != shown.w || stretched_.height() != shown.h) {
    surface_ = nullptr;
    if (stretched_.width() != shown.w || stretched_.height() != shown.h) stretched_.Resize(shown.w, shown.h);
  }
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  auto* origin = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                  static_cast<std::size_t>(shown.y) * surface->pitch +
                                                  static_cast<std::size_t>(shown.x) * 4);
  if (surface_ == nullptr) {
    // A new surface (or size): the margins black, the picture whole, the whole window shown.
    const SDL_Rect margins[] = {{0, 0, surface->w, shown.y},
                                {0, shown.y + shown.h, surface->w, surface->h - shown.y - shown.h},
                                {0, shown.y, shown.x, shown.h},
                                {shown.x + shown.w, shown.y, surface->w - shown.x - shown.w, shown.h}};
    for (const SDL_Rect& margin : margins) {
      if (margin.w > 0 && margin.h > 0) SDL_FillRect(surface, &margin, SDL_MapRGB(surface->format, 0, 0, 0));
    }
    stretched_.RedrawAll(picture_, origin, surface->pitch);
    for (ChangedCells& cells : unstretched_) cells.reset();
    for (ChangedLines& lines : unshownLines_) lines.fill(0);
    surfaceRects_.clear();
    surfaceWhole_ = true;
    surface_ = surface;
  }
  // Of each changed cell only the shown rows of its changed lines are drawn; each run of such
  // cells in a row of cells is one rectangle of the window.
  for (int row = 1; row <= kScreenRows; ++row) {
    ChangedCells& cells = unstretched_[static_cast<std::size_t>(row - 1)];
    int runEnd = -1;
    for (int col = 1; col <= kScreenCols && cells.any(); ++col) {
      if (!cells.test(static_cast<std::size_t>(col - 1))) continue;
      cells.reset(static_cast<std::size_t>(col - 1));
      CellLines& lines = unshownLines_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)];
      StretchedPicture::Rect drawn = stretched_.RedrawCellLines(picture_, row, col, lines, origin, surface->pitch);
      lines = 0;
      if (drawn.w <= 0 || drawn.h <= 0) continue;
      drawn.x += shown.x;
      drawn.y += shown.y;
      if (col - 1 == runEnd && !surfaceRects_.empty()) {
        StretchedPicture::Rect& run = surfaceRects_.back();
        const int bottom = std::max(run.y + run.h, drawn.y + drawn.h);
        run.y = std::min(run.y, drawn.y);
        run.h = bottom - run.y;
        run.w = drawn.x + drawn.w - run.x;
      } else {
        surfaceRects_.push_back(drawn);
      }
      runEnd = col;
    }
  }
  // The aside line in the margin below, when it changed or the margins were drawn anew.
  const std::optional<Place> place = AsideRect();
  if (place && !asidePixels_.empty() && (asideUnshown_ || surfaceWhole_) && place->y + place->h <= surface->h &&
      place->x + place->w <= surface->w) {
    for (int y = 0; y < place->h; ++y) {
      std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(place->y + y) * surface->pitch +
                      static_cast<std::size_t>(place->x) * 4,
                  &asidePixels_[static_cast<std::size_t>(y) * kPictureWidthPixels], static_cast<std::size_t>(place->w) * 4);
    }
    surfaceRects_.push_back({place->x, place->y, place->w, place->h});
  }
  asideUnshown_ = false;
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

void WindowDisplay::PresentSurface() {
  if (surfaceWhole_) {
    SDL_UpdateWindowSurface(window_);
  } else if (!surfaceRects_.empty()) {
    std::vector<SDL_Rect> rects;
    rects.reserve(surfaceRects_.size());
    for (const StretchedPicture::Rect& rect : surfaceRects_) rects.push_back({rect.x, rect.y, rect.w, rect.h});
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
  }
  surfaceRects_.clear();
  surfaceWhole_ = false;
}

void WindowDisplay::ResizeStretched(int width, int height) {
  if (shownTexture_ != nullptr) SDL_DestroyTexture(shownTexture_);
  // In the window's own pixel format where it is the stretch's (no conversion on the way).
  Uint32 format = SDL_GetWindowPixelFormat(window_);
  if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888) format = SDL_PIXELFORMAT_ARGB8888;
  shownTexture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (shownTexture_ != nullptr) SDL_SetTextureBlendMode(shownTexture_, SDL_BLENDMODE_NONE);
  stretched_.Resize(width, height);
  stretchedWhole_ = true;
}

bool WindowDisplay::WaitForInput(std::chrono::nanoseconds timeout) {
  const std::chrono::nanoseconds deadline = Now() + timeout;
  for (;;) {
    std::chrono::nanoseconds now = Now();
    if (screen_ != nullptr && updates_.AnyBlinking()) UpdatePicture(false);
    ShowIfDue();
    TitleBackIfDue(now);
    std::chrono::nanoseconds wake = deadline;
    // A held key's repeat is input too (a dialog waiting for a key acts on it), told once.
    if (keys_.RepeatDue(now, wake)) return true;
    if (now >= deadline) return false;
    if (dirty_) wake = std::min(wake, nextShow_);
    if (titleBackAt_) wake = std::min(wake, *titleBackAt_);
    if (screen_ != nullptr && updates_.AnyBlinking()) wake = std::min(wake, (now / kBlinkHalfPeriod + 1) * kBlinkHalfPeriod);
    // Whole milliseconds, rounded up, so a wait never turns into a spin.
    auto ms = std::chrono::ceil<std::chrono::milliseconds>(std::max(wake - now, std::chrono::nanoseconds{0}));
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(std::clamp<long long>(ms.count(), 1, kLongestWaitMs))) == 1) {
      // The pointer means nothing to the game: its motion neither wakes a wait nor piles up
      // (but for a drag while a program draws).
      if (event.type == SDL_MOUSEMOTION && !(DrawingKeysOn() && pointerHeld_)) continue;
      waiting_.push_back(event);
      return true;
    }
  }
}

void WindowDisplay::KeysFor(KeyUse use) { keys_.KeysFor(use); }

void WindowDisplay::Pump(KeyBuffer& keys) {
  PumpInputs([&](const WindowInput& input) { keys_.Handle(input, keys, Now()); });
  for (const std::string& key : pointerKeys_) keys.Push(key);
  pointerKeys_.clear();
  keys_.Repeat(keys, Now());
}

bool WindowDisplay::TakePointer(const SDL_Event& event) {
  const bool button = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP;
  if (!button && event.type != SDL_MOUSEMOTION) return false;
  if (!DrawingKeysOn() || (button && event.button.button != SDL_BUTTON_LEFT)) return true;
  // The window's points to the renderer's pixels (more of them on a dense screen), then to
  // the cell of the picture shown there.
  int windowWidth = 0, windowHeight = 0, outWidth = 0, outHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  OutputSize(outWidth, outHeight);
  if (windowWidth <= 0 || windowHeight <= 0) return true;
  const int x = (button ? event.button.x : event.motion.x) * outWidth / windowWidth;
  const int y = (button ? event.button.y : event.motion.y) * outHeight / windowHeight;
  const SDL_Rect shown = ShownRect(outWidth, outHeight, options_.squarePixels);
  const bool inside = x >= shown.x && x < shown.x + shown.w && y >= shown.y && y < shown.y + shown.h && shown.w > 0 && shown.h > 0;
  const int col = inside ? (x - shown.x) * kScreenCols / shown.w + 1 : pointerCol_;
  const int row = inside ? (y - shown.y) * kScreenRows / shown.h + 1 : pointerRow_;
  PointerKey key{PointerKey::Kind::kPress, col, row};
  if (event.type == SDL_MOUSEBUTTONDOWN) {
    if (!inside) return true;
    pointerHeld_ = true;
  } else if (event.type == SDL_MOUSEBUTTONUP) {
    if (!pointerHeld_) return true;
    pointerHeld_ = false;
    key.kind = PointerKey::Kind::kRelease;
  } else {
    if (!pointerHeld_ || !inside || (col == pointerCol_ && row == pointerRow_)) return true;
    key.kind = PointerKey::Kind::kDrag;
  }
  pointerCol_ = col;
  pointerRow_ = row;
  pointerKeys_.push_back(PointerKeyText(key));
  return true;
}

void WindowDisplay::PumpInputs(const std::function<void(const WindowInput&)>& to) {
  std::vector<SDL_Event> woke;
  woke.swap(waiting_);
  auto handle = [&](const SDL_Event& event) {
    if (HandleOwn(event) || TakePointer(event)) return;
    if (const std::optional<WindowInput> input = InputOf(event)) to(*input);
  };
  for (const SDL_Event& event : woke) handle(event);
  SDL_Event event;
  while (SDL_PollEvent(&event) == 1) handle(event);
  TitleBackIfDue(Now());
  ShowIfDue();
}

void WindowDisplay::HandOver() {
  keys_.Forget();
  screen_ = nullptr;
}

bool WindowDisplay::HandleOwn(const SDL_Event& event) {
  if (gamepads_ && gamepads_->Handle(event)) return true;
  switch (event.type) {
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !FullScreen()) {
        windowedWidth_ = event.window.data1;
        windowedHeight_ = event.window.data2;
      }
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // A new size is drawn whole; an exposed window has lost nothing of the surface, which
        // goes to the screen whole.
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) surface_ = nullptr;
        surfaceWhole_ = true;
        Show();
      }
      return false;
    case SDL_KEYDOWN: {
      const SDL_Keysym& sym = event.key.keysym;
      const bool firstDown = event.key.repeat == 0;
      if ((sym.mod & KMOD_ALT) && (sym.sym == SDLK_RETURN || sym.sym == SDLK_KP_ENTER)) {
        if (firstDown) ToggleFullScreen();
        return true;
      }
      if (sym.sym == SDLK_F12) {
        if (firstDown) {
          try {
            const std::filesystem::path saved = SavePicture();
            ShowTitleUntil(std::string(kWindowTitle) + " - saved " + saved.filename().string(), Now() + kSavedTitleShown);
          } catch (const PngError& error) {
            std::fprintf(stderr, "%s\n", error.what());
          }
        }
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}

void WindowDisplay::ShowTitleUntil(const std::string& title, std::chrono::nanoseconds until) {
  SDL_SetWindowTitle(window_, title.c_str());
  titleBackAt_ = until;
}

void WindowDisplay::TitleBackIfDue(std::chrono::nanoseconds now) {
  if (!titleBackAt_ || now < *titleBackAt_) return;
  SDL_SetWindowTitle(window_, kWindowTitle);
  titleBackAt_.reset();
}

std::string WindowDisplay::Title() const { return SDL_GetWindowTitle(window_); }

WindowState WindowDisplay::State() const { return {{windowedWidth_, windowedHeight_}, FullScreen()}; }

std::optional<WindowState> WindowStateOf(const Display& display) {
  const auto* window = dynamic_cast<const WindowDisplay*>(&display);
  if (window == nullptr) return std::nullopt;
  return window->State();
}

void WindowDisplay::ToggleFullScreen() {
  const bool toFullScreen = !FullScreen();
  SDL_SetWindowFullscreen(window_, toFullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // A text screen has no use for the mouse pointer; in a window it stays for the desktop.
  SDL_ShowCursor(toFullScreen ? SDL_DISABLE : SDL_ENABLE);
  surface_ = nullptr;
  Show();
}

bool WindowDisplay::FullScreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

WindowDisplay::Shot WindowDisplay::ReadWindow() {
  Draw();
  Shot shot;
  if (onSurface_) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface != nullptr) {
      shot.width = surface->w;
      shot.height = surface->h;
      shot.rgba.resize(static_cast<std::size_t>(shot.width) * shot.height * 4);
      if (SDL_ConvertPixels(shot.width, shot.height, surface->format->format, surface->pixels, surface->pitch,
                            SDL_PIXELFORMAT_RGBA32, shot.rgba.data(), shot.width * 4) != 0) {
        shot.rgba.clear();
        shot.width = shot.height = 0;
      }
    }
    PresentSurface();
    dirty_ = false;
    return shot;
  }
  SDL_GetRendererOutputSize(renderer_, &shot.width, &shot.height);
  shot.rgba.resize(static_cast<std::size_t>(shot.width) * shot.height * 4);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot.rgba.data(), shot.width * 4) != 0) {
    shot.rgba.clear();
    shot.width = shot.height = 0;
  }
  SDL_RenderPresent(renderer_);
  dirty_ = false;
  return shot;
}

std::filesystem::path WindowDisplay::SavePicture() {
  for (int number = 1; number <= 9999; ++number) {
    char name[16];
    std::snprintf(name, sizeof name, "ZORB%04d.PNG", number);
    std::filesystem::path path = options_.pictureDir / name;
    std::error_code error;
    if (std::filesystem::exists(path, error) || error) continue;
    WritePng(path, picture_);
    return path;
  }
  throw PngError("cannot save a picture: ZORB0001.PNG to ZORB9999.PNG all exist in " + options_.pictureDir.string());
}

}  // namespace dos
