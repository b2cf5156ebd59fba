#pragma once
// The text screen in an SDL2 window, drawn as the VGA card drew it (see text_picture.h),
// shown at the 4:3 of the monitor it was made for; keys from the window in INKEY$ form.
//
// Alt+Enter switches full screen on and off; F12 saves a PNG of the screen (the title names it
// for a few seconds); closing the window stops the program as Ctrl+C does (nothing is
// written). The launcher lends its window to the programs it starts (window_loan.h): their
// screens are shown and the keys go to them, and the window stays as the player has it.
#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/keyboard/key_bindings.h"
#include "platform/vga/console_font.h"
#include "platform/vga/picture_updates.h"
#include "platform/vga/stretched_picture.h"
#include "platform/vga/text_picture.h"
#include "platform/vga/window_size.h"
#include "platform/window/gamepad.h"
#include "platform/window/window_input.h"
#include "platform/window/window_keys.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace dos {

struct WindowOptions {
  // Whole factors of 720x400 only, each picture pixel a square: no 4:3 stretch.
  bool squarePixels = false;
  // The window's first size; 0 picks the largest whole factor of the shown size that fits.
  int width = 0;
  int height = 0;
  bool fullScreen = false;  // opens full screen
  // Closing the window gives this key instead of stopping the program (for menus whose Esc
  // leaves them).
  std::optional<std::string> closeKey;
  // Given when the window loses the keyboard, once the held keys are let go (the runners: Esc,
  // so that play pauses).
  std::optional<std::string> focusLostKey;
  // What the gamepads' buttons mean until the machine says what it reads keys for.
  KeyUse padKeys = KeyUse::Menus;
  // The player's keys of play (ZORB_KEYS), which the gamepads' buttons give in play.
  KeyBindings padBindings = DefaultKeyBindings();
  // Where F12 puts its pictures.
  std::filesystem::path pictureDir = ".";
  // Time since the window opened (blinking, the held-key rule); the steady clock by default.
  std::function<std::chrono::nanoseconds()> clock;
};

class WindowDisplay : public Display {
 public:
  // Opens the window. Throws DisplayError when there is no display to open it on.
  WindowDisplay(ConsoleFont font, WindowOptions options = {});
  ~WindowDisplay() override;
  WindowDisplay(const WindowDisplay&) = delete;
  WindowDisplay& operator=(const WindowDisplay&) = delete;

  void Present(const TextScreen& screen) override;
  void Pump(KeyBuffer& keys) override;
  bool WaitForInput(std::chrono::nanoseconds timeout) override;
  void KeysFor(KeyUse use) override;
  // In the window's margin below the picture, where it has one a cell high (a window wider
  // or taller than 4:3); drawn in the card's font.
  bool ShowAside(std::string_view cp437) override;

  // As Pump, for a window lent out: the window's own events are served (full screen, F12,
  // its size) and the input goes to `to` instead of becoming keys here.
  void PumpInputs(const std::function<void(const WindowInput&)>& to);
  // Another program's screen and keys from now on, or this program's own again: no key is
  // held, and the next screen presented is drawn whole.
  void HandOver();

  // The picture as it stands (the card's picture of the last screen presented).
  const TextPicture& picture() const { return picture_; }
  // What the window shows, drawn now and read back: its size and RGBA rows.
  struct Shot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint32_t At(int x, int y) const;  // 0xRRGGBB
  };
  Shot ReadWindow();
  // Saves the picture as the next free ZORBnnnn.PNG in the picture folder; returns its path.
  std::filesystem::path SavePicture();
  bool FullScreen() const;
  // How the player has the window: its size out of full screen, and whether it is full screen.
  WindowState State() const;
  std::string Title() const;

 private:
  std::chrono::nanoseconds Now() const;
  // The window's own business (full screen, a picture, a new size): true when that was all.
  bool HandleOwn(const SDL_Event& event);
  void ShowTitleUntil(const std::string& title, std::chrono::nanoseconds until);
  void TitleBackIfDue(std::chrono::nanoseconds now);
  void UpdatePicture(bool force);
  void ShowIfDue();
  void Show();
  void UploadChanges();
  void StretchChanges();
  void Draw();
  // Without graphics hardware the picture is drawn straight into the window's own pixels (SDL's
  // window surface), and only the rectangles of changed cells go to the screen.
  void DrawOnSurface();
  void PresentSurface();
  bool OpenSurface();
  void ResizeStretched(int width, int height);
  // Where the aside line goes below the picture (x, y, w, h), when the window has room for it.
  struct Place {
    int x, y, w, h;
  };
  std::optional<Place> AsideRect() const;
  void DrawAside();
  // The window's pixels that the picture and the margins are drawn on: the surface's, or the
  // renderer's.
  void OutputSize(int& width, int& height) const;
  void ToggleFullScreen();
  // While a program draws: the left button's press, drags and release as pointer keys.
  bool TakePointer(const SDL_Event& event);

  ConsoleFont font_;
  WindowOptions options_;
  std::chrono::steady_clock::time_point start_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* pictureTexture_ = nullptr;
  SDL_Texture* shownTexture_ = nullptr;  // stretched_ at 4:3, shown as it is
  StretchedPicture stretched_;
  // Drawn into the window's surface rather than through a renderer (renderer_ is null).
  bool onSurface_ = false;
  SDL_Surface* surface_ = nullptr;  // the window's surface as last drawn into; null: draw it whole
  // Of the cells in unstretched_, the lines of pixels changed since the surface showed them.
  std::array<ChangedLines, kScreenRows> unshownLines_{};
  std::vector<StretchedPicture::Rect> surfaceRects_;  // its pixels drawn since they last went to the screen
  bool surfaceWhole_ = true;                          // the whole window goes to the screen

  TextPicture picture_;
  const TextScreen* screen_ = nullptr;  // the screen last presented: redrawn as it blinks
  PictureUpdates updates_;              // what picture_ shows, cell by cell
  struct Span {
    int first = kScreenCols + 1;  // empty
    int last = 0;
  };
  std::array<Span, kScreenRows> changed_{};  // cells of picture_ not yet in pictureTexture_, row by row
  std::array<ChangedCells, kScreenRows> unstretched_{};  // cells of picture_ not yet in stretched_
  bool stretchedWhole_ = true;  // stretched_ must be drawn whole
  bool dirty_ = true;  // picture_ differs from what the window shows
  std::chrono::nanoseconds nextShow_{0};

  WindowKeys keys_;
  std::unique_ptr<Gamepads> gamepads_;
  int windowedWidth_ = 0;  // the size out of full screen, as the player left it
  int windowedHeight_ = 0;
  std::vector<SDL_Event> waiting_;  // events that woke WaitForInput, for the next Pump
  std::vector<std::string> pointerKeys_;  // made by PumpInputs, for Pump to put among the keys
  bool pointerHeld_ = false;
  int pointerCol_ = 0;
  int pointerRow_ = 0;
  std::optional<std::chrono::nanoseconds> titleBackAt_;  // when a message in the title goes
  std::string aside_;                  // the line beside the picture, as last drawn
  SDL_Texture* asideTexture_ = nullptr;  // one row of cells: the line in the card's font
  std::vector<std::uint32_t> asidePixels_;  // the same for the surface, 0xAARRGGBB
  bool asideUnshown_ = false;               // the line changed since the surface showed it
};

// How the player has `display` when it is a window; nothing for another display.
std::optional<WindowState> WindowStateOf(const Display& display);

}  // namespace dos
