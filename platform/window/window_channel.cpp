/*
 * Encodes and decodes the messages between the two ends of a lent window, and moves them over the
 * socket. Screens travel as differences from what the window already shows and are applied to a
 * mirror; input travels the other way as records of one fixed size. A difference is only right
 * when the mirror holds the very cells the sender compared against. No length is written into a
 * message, so the socket has to keep message boundaries.
 */
#include "platform/window/window_channel.h"

#include <sys/socket.h>

#include <cerrno>
#include <cstring>

namespace dos {
namespace {

constexpr char kScreenTag = 'S';
constexpr char kInputTag = 'I';
// A screen message: the tag, the cursor's row and column, then runs of cells, each its row,
// first column and count, and the cells' character and attribute bytes.
constexpr std::size_t kScreenHeaderBytes = 3;
constexpr std::size_t kRunHeaderBytes = 3;
// The largest message: every cell, a run a row.
constexpr std::size_t kLongestMessageBytes = kScreenHeaderBytes + kScreenRows * (kRunHeaderBytes + 2 * kScreenCols);

// Rows and columns count from 1 and the cells from 0: row 2, column 1 is cell kScreenCols.
int Index(int row, int col) { return (row - 1) * kScreenCols + (col - 1); }

// Low byte first, whatever the machine's own order: 0x0102 in two bytes goes out as 02, then 01.
void PutInt(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Moves `at` past what it read and checks no bounds; the caller has to know that the bytes are
// there.
std::uint32_t GetInt(std::string_view in, std::size_t& at, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= std::uint32_t{static_cast<std::uint8_t>(in[at++])} << (8 * i);
  return value;
}

// Tag, kind, scancode, keycode, mod, repeat, pad, control and value make 25 bytes, then comes the
// text. A field added to InputMessage has to be added here too, since the reader refuses any other
// size.
constexpr std::size_t kInputMessageBytes = 1 + 1 + 4 + 4 + 2 + 1 + 4 + 4 + 4 + WindowInput::kTextBytes;

}  // namespace

// Copies the cells in Index order, which is how ScreenMessage looks them up when the copy is
// handed back as `shown`.
ScreenCells CellsOf(const TextScreen& screen) {
  ScreenCells cells;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) cells[static_cast<std::size_t>(Index(row, col))] = screen.At(row, col);
  }
  return cells;
}

std::string ScreenMessage(const TextScreen& screen, const ScreenCells* shown, ScreenCursor shownCursor) {
  const ScreenCursor cursor{screen.Row(), screen.Col()};
  std::string message;
  message += kScreenTag;
  message += static_cast<char>(cursor.row);
  message += static_cast<char>(cursor.col);
  // A moved cursor is a change by itself and gives a message of the header alone. Without `shown`
  // every cell counts as changed, so each row goes as one full run.
  bool changed = shown == nullptr || cursor != shownCursor;
  for (int row = 1; row <= kScreenRows; ++row) {
    // One run a row, from its first changed cell to its last: the cells between cost less
    // than the headers of more runs would.
    int first = 0;
    int last = 0;
    for (int col = 1; col <= kScreenCols; ++col) {
      if (shown != nullptr && (*shown)[static_cast<std::size_t>(Index(row, col))] == screen.At(row, col)) continue;
      if (first == 0) first = col;
      last = col;
    }
    // Columns start at 1, so 0 means that nothing in the row differs. Changes at columns 5 and 7
    // make one run with a count of 3, taking 3 + 6 = 9 bytes; two runs would take 10.
    if (first == 0) continue;
    changed = true;
    message += static_cast<char>(row);
    message += static_cast<char>(first);
    message += static_cast<char>(last - first + 1);
    for (int col = first; col <= last; ++col) {
      message += static_cast<char>(screen.At(row, col).ch);
      message += static_cast<char>(screen.At(row, col).attr);
    }
  }
  return changed ? message : std::string();
}

bool ApplyScreenMessage(std::string_view message, TextScreen& mirror) {
  if (message.size() < kScreenHeaderBytes || message.size() > kLongestMessageBytes || message[0] != kScreenTag) return false;
  // Read through uint8_t because char may be signed, which would make a byte above 127 negative.
  const int cursorRow = static_cast<std::uint8_t>(message[1]);
  const int cursorCol = static_cast<std::uint8_t>(message[2]);
  if (cursorRow < 1 || cursorRow > kScreenRows || cursorCol < 1 || cursorCol > kScreenCols) return false;
  // Checked whole before a cell is written.
  for (std::size_t at = kScreenHeaderBytes; at < message.size();) {
    // `at` does not pass the message's end anywhere in this loop, so the unsigned subtractions
    // cannot wrap.
    if (message.size() - at < kRunHeaderBytes) return false;
    const int row = static_cast<std::uint8_t>(message[at]);
    const int first = static_cast<std::uint8_t>(message[at + 1]);
    const int count = static_cast<std::uint8_t>(message[at + 2]);
    // A run from column 5 with a count of 3 ends at 5 + 3 - 1 = 7; that last column may equal
    // kScreenCols but not exceed it.
    if (row < 1 || row > kScreenRows || first < 1 || count < 1 || first + count - 1 > kScreenCols) return false;
    at += kRunHeaderBytes;
    if (message.size() - at < static_cast<std::size_t>(2 * count)) return false;
    at += static_cast<std::size_t>(2 * count);
  }
  // This second walk checks nothing, so it has to step exactly as the first one did.
  for (std::size_t at = kScreenHeaderBytes; at < message.size();) {
    const int row = static_cast<std::uint8_t>(message[at]);
    const int first = static_cast<std::uint8_t>(message[at + 1]);
    const int count = static_cast<std::uint8_t>(message[at + 2]);
    at += kRunHeaderBytes;
    for (int col = first; col < first + count; ++col, at += 2) {
      mirror.Put(row, col, ScreenCell{static_cast<std::uint8_t>(message[at]), static_cast<std::uint8_t>(message[at + 1])});
    }
  }
  mirror.Locate(cursorRow, cursorCol);
  return true;
}

// The order and widths have to match ReadInputMessage. Signed fields go as their 32-bit pattern: a
// value of -1 is sent as four FF bytes and cast back to -1 there.
std::string InputMessage(const WindowInput& input) {
  std::string message;
  message += kInputTag;
  message += static_cast<char>(input.kind);
  PutInt(message, static_cast<std::uint32_t>(input.scancode), 4);
  PutInt(message, static_cast<std::uint32_t>(input.keycode), 4);
  PutInt(message, input.mod, 2);
  message += static_cast<char>(input.repeat ? 1 : 0);
  PutInt(message, static_cast<std::uint32_t>(input.pad), 4);
  PutInt(message, static_cast<std::uint32_t>(input.control), 4);
  PutInt(message, static_cast<std::uint32_t>(input.value), 4);
  message.append(input.text.data(), input.text.size());
  return message;
}

std::optional<WindowInput> ReadInputMessage(std::string_view message) {
  if (message.size() != kInputMessageBytes || message[0] != kInputTag) return std::nullopt;
  const auto kind = static_cast<std::uint8_t>(message[1]);
  // Relies on kPadGone being the highest kind; one placed after it in the enum would be refused.
  if (kind > static_cast<std::uint8_t>(WindowInput::Kind::kPadGone)) return std::nullopt;
  WindowInput input;
  input.kind = static_cast<WindowInput::Kind>(kind);
  std::size_t at = 2;
  input.scancode = static_cast<std::int32_t>(GetInt(message, at, 4));
  input.keycode = static_cast<std::int32_t>(GetInt(message, at, 4));
  input.mod = static_cast<std::uint16_t>(GetInt(message, at, 2));
  input.repeat = message[at++] != 0;
  input.pad = static_cast<std::int32_t>(GetInt(message, at, 4));
  input.control = static_cast<std::int32_t>(GetInt(message, at, 4));
  input.value = static_cast<std::int32_t>(GetInt(message, at, 4));
  std::memcpy(input.text.data(), message.data() + at, input.text.size());
  input.text.back() = '\0';  // ended, whatever came
  return input;
}

// Does not wait: a full socket gives kFull, and trying again is left to the caller. MSG_NOSIGNAL
// makes a closed other end an error, reported as kGone, where SIGPIPE would by default end the
// program.
Sent SendMessage(int channel, std::string_view message) {
  for (;;) {
    if (::send(channel, message.data(), message.size(), MSG_DONTWAIT | MSG_NOSIGNAL) >= 0) return Sent::kDone;
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == ENOBUFS ? Sent::kFull : Sent::kGone;
  }
}

std::optional<std::string> ReceiveMessage(int channel, bool& gone, bool wait) {
  // The spare byte keeps an oversized message from passing as a whole one: cut to this buffer, it
  // is still longer than ApplyScreenMessage accepts.
  char buffer[kLongestMessageBytes + 1];
  for (;;) {
    const ssize_t got = ::recv(channel, buffer, sizeof buffer, wait ? 0 : MSG_DONTWAIT);
    if (got > 0) return std::string(buffer, static_cast<std::size_t>(got));
    if (got < 0 && errno == EINTR) continue;
    // Nothing has come yet; `gone` is left as it was, which is how the caller tells this from a
    // closed end.
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return std::nullopt;
    gone = true;  // the other end closed (or the socket failed: the same to us)
    return std::nullopt;
  }
}

}  // namespace dos
