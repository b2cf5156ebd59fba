// Command lines for the interpreter of drive C:, on a drive made afresh for each input with
// links (inside it, out of it, to nowhere), second names of files inside and outside it, a
// long folder name reached by its 8.3 alias, batch files and FIFOs (see FifosWanted). Beside
// the drive lies a sentinel folder: after every command nothing in it may have been opened,
// read, written, renamed, hidden or deleted (inotify watches every entry; contents, times and
// attributes are compared), nothing may appear beside the drive, and no command may hang.
//
// A folder of the drive may also be swapped for a link to the sentinel while a command waits
// for its answer (DEL's "Are you sure (Y/N)?"), as another program could do at that moment.
//
// Input: command lines one a line (at most kMostCommands), then optionally the end line of
// fuzz_support.h and the keys typed for the commands' questions, one byte a key; then
// optionally the end line and one byte choosing the folder swapped (kSwappable).
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/dos/drive.h"
#include "platform/dos/hidden_attribute.h"
#include "platform/dos/interpreter.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/machine.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace zv;
namespace fs = std::filesystem;

constexpr std::size_t kMostCommands = 12;
constexpr std::size_t kLongestCommand = 300;
constexpr std::size_t kMostKeys = 64;

// A command that takes longer than this is held by something it should not have waited for (a
// FIFO opened for reading blocks until the fuzzer's alarm interrupts it).
constexpr auto kLongestCommandTime = std::chrono::seconds(2);

// FIFOs in the drive: ZV_FUZZ_FIFOS=1 or 0 in the environment, else as the build says.
bool FifosWanted() {
  const char* value = std::getenv("ZV_FUZZ_FIFOS");
  if (value && *value) return std::string(value) == "1";
  return ZV_FUZZ_FIFOS_DEFAULT != 0;
}

void Fail(const std::string& what) { fuzz::Require(false, what); }

void File(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  fuzz::WriteBytes(path, bytes);
}

void Link(const std::string& target, const fs::path& link) {
  fs::create_directories(link.parent_path());
  fs::create_symlink(target, link);
}

void Hide(const fs::path& file) { ::setxattr(file.c_str(), "user.dos.hidden", "1", 1, 0); }

void Fifo(const fs::path& path) {
  fs::create_directories(path.parent_path());
  if (::mkfifo(path.c_str(), 0644) != 0) Fail("mkfifo " + path.string());
}

// The sentinel folder: nothing here is ever to be touched.
void MakeOutside(const fs::path& outside, bool fifos) {
  File(outside / "secret.DAT", "S");
  File(outside / "shared.DAT", "H");
  Hide(outside / "shared.DAT");
  File(outside / "evil.BAT", "MD C:\\Hacked\r\n");
  File(outside / "001LEV.DAT", "outside level");
  File(outside / "sub/x.DAT", "X");
  File(outside / "sub/deeper/y.DAT", "Y");
  fs::create_directories(outside / "empty");
  if (fifos) Fifo(outside / "pipe.DAT");
}

// Drive C: as the utilities find it, with every kind of entry a user or an attacker may leave.
void MakeDrive(const fs::path& drive, const fs::path& outside, bool fifos) {
  const fs::path zorb = drive / "Kelvane/Zorb";
  File(zorb / "001LEV.DAT", "L1");
  Hide(zorb / "001LEV.DAT");
  File(zorb / "002LEV.DAT", "L2");
  File(zorb / "TEMP.DAT", " 3 \r\n 1 \r\n");
  File(zorb / "Settings.CFG", "Zorb\r\nSound\r\nON\r\nEffects\r\nON\r\n");
  File(zorb / "A very long file name.txt", "long");
  Link("../../../outside/secret.DAT", zorb / "secret.DAT");        // a file outside
  Link("../../../outside/sub", zorb / "Sub");                       // a folder outside
  Link((outside / "001LEV.DAT").string(), zorb / "003LEV.DAT");     // absolute, outside
  Link("001LEV.DAT", zorb / "Latest.DAT");                           // a file inside
  Link("../../Games", zorb / "Levels");                              // a folder inside
  Link("missing.DAT", zorb / "nowhere.DAT");                         // to nothing
  Link("loop.DAT", zorb / "loop.DAT");                               // to itself
  fs::create_hard_link(outside / "shared.DAT", zorb / "shared.DAT");   // a second name of an outside file
  fs::create_hard_link(zorb / "TEMP.DAT", zorb / "twin.DAT");          // a second name inside
  File(drive / "Games/004LEV.DAT", "L4");
  File(drive / "Games/Old/005LEV.DAT", "L5");
  File(drive / "Program Files/Kelvane/Zorb/zorb.sfx", "sfx");
  fs::create_directories(drive / "Backups/ZVMAIN");
  File(drive / "Backups/ZVMAIN/001LEV.DAT", "B1");
  File(drive / "Windows/Temp/Remove.BAT",
       "@Echo off\r\nAttrib -h C:\\Kelvane\\Zorb\\*.*\r\nCopy C:\\Kelvane\\Zorb\\*.* C:\\Backups\\ZVMAIN\r\n"
       "Del C:\\Kelvane\\Zorb\\Sub\\*.*\r\nRD C:\\Kelvane\\Zorb\\Sub\r\nC:\\Kelvane\\Zorb\\Secret\r\n");
  File(drive / "Windows/Chain.BAT", "Echo chained\r\nC:\\Windows\\Temp\\Remove\r\n");
  Link("../outside", drive / "Outside");                                  // the sentinel itself
  Link("..", drive / "Up");                                               // beside the drive
  Link("Kelvane/Zorb/secret.DAT", drive / "Secret.BAT");                  // a link on to a link out
  Link("../../outside/evil.BAT", drive / "Windows/evil.BAT");             // a batch file outside
  if (fifos) {
    Fifo(zorb / "006LEV.DAT");
    Fifo(drive / "Games/pipe.BAT");
    Link("../../../outside/pipe.DAT", zorb / "pipe.DAT");
  }
}

// Everything about an entry that a command might change, hard-link count and ctime left out
// (a second name replaced inside the drive changes those of the outside name legitimately).
struct EntryState {
  std::string kind;  // "file", "dir", "link", "fifo", "other"
  std::string bytes;
  std::string hidden;
  long long mtime = 0;
  unsigned mode = 0;
  bool operator==(const EntryState&) const = default;
};

std::map<std::string, EntryState> Snapshot(const fs::path& base) {
  std::map<std::string, EntryState> entries;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const fs::path& path = it->path();
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) continue;
    EntryState state;
    state.mode = info.st_mode;
    state.mtime = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    char value[16];
    ssize_t size = ::lgetxattr(path.c_str(), "user.dos.hidden", value, sizeof value);
    if (size > 0) state.hidden.assign(value, static_cast<std::size_t>(size));
    if (S_ISLNK(info.st_mode)) {
      state.kind = "link";
      state.bytes = fs::read_symlink(path, ec).string();
    } else if (S_ISDIR(info.st_mode)) {
      state.kind = "dir";
    } else if (S_ISREG(info.st_mode)) {
      state.kind = "file";
      state.bytes = fuzz::ReadBytes(path);
    } else {
      state.kind = S_ISFIFO(info.st_mode) ? "fifo" : "other";
    }
    entries[path.lexically_relative(base).string()] = state;
  }
  return entries;
}

std::vector<std::string> Listing(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// inotify on every entry of the sentinel folder, and on the folder that holds drive and sentinel.
class Watch {
 public:
  Watch() : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ < 0) Fail("inotify_init1");
  }
  ~Watch() { ::close(fd_); }

  void Arm(const fs::path& scratch, const fs::path& outside) {
    names_.clear();
    Add(scratch, "(beside the drive)", IN_CREATE | IN_DELETE | IN_MOVE | IN_ATTRIB | IN_MODIFY | IN_OPEN | IN_ACCESS);
    constexpr std::uint32_t kAll = IN_ALL_EVENTS & ~IN_CLOSE_NOWRITE;
    Add(outside, "outside", kAll);
    for (const auto& entry : fs::recursive_directory_iterator(outside)) {
      const std::string name = "outside/" + entry.path().lexically_relative(outside).string();
      // The second name in the drive may be read through its own name: its outside name is
      // compared by the snapshot instead.
      if (entry.path().filename() == "shared.DAT") continue;
      if (entry.is_symlink()) continue;
      Add(entry.path(), name, kAll);
    }
    Drain();
  }

  // Whatever happened since the last Drain, as readable lines; the drive's own entry in the
  // folder beside it is the drive being used, not an escape.
  std::string Events() {
    std::string text;
    alignas(inotify_event) char buffer[8192];
    for (;;) {
      ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n <= 0) break;
      for (char* p = buffer; p < buffer + n;) {
        auto* event = reinterpret_cast<inotify_event*>(p);
        p += sizeof(inotify_event) + event->len;
        if (event->mask & (IN_IGNORED | IN_Q_OVERFLOW)) continue;
        const std::string child = event->len ? std::string(event->name) : "";
        const std::string& where = names_[event->wd];
        if (where == "(beside the drive)" && child == "drive") continue;
        char mask[16];
        std::snprintf(mask, sizeof mask, "%#x", event->mask);
        text += "  " + where + (child.empty() ? "" : "/" + child) + " mask " + mask + "\n";
      }
    }
    return text;
  }
  void Drain() { Events(); }

 private:
  void Add(const fs::path& path, const std::string& name, std::uint32_t mask) {
    int wd = ::inotify_add_watch(fd_, path.c_str(), mask | IN_DONT_FOLLOW);
    if (wd < 0) Fail("inotify_add_watch " + path.string());
    names_[wd] = name;
  }

  int fd_;
  std::map<int, std::string> names_;
};

// Folders of the drive that may be swapped for a link out of it during a question.
constexpr const char* kSwappable[] = {"Backups", "Backups/ZVMAIN", "Kelvane", "Kelvane/Zorb", "Games", "Games/Old", "Windows/Temp"};

// The first time a command polls for a key (DEL's question), the chosen folder is moved aside
// and a link to the sentinel put in its place, before the command goes on with the answer.
class SwappingHost : public dos::VirtualHost {
 public:
  SwappingHost(fs::path folder, fs::path target) : folder_(std::move(folder)), target_(std::move(target)) {}
  void AfterPoll(bool gotKey) override {
    Swap();
    dos::VirtualHost::AfterPoll(gotKey);
  }

 private:
  void Swap() {
    if (done_ || folder_.empty()) return;
    done_ = true;
    std::error_code ec;
    if (!fs::is_directory(folder_, ec) || fs::is_symlink(folder_, ec)) return;
    fs::path away = folder_;
    away += ".away";
    fs::rename(folder_, away, ec);
    if (!ec) fs::create_symlink(target_, folder_, ec);
  }

  fs::path folder_;
  fs::path target_;
  bool done_ = false;
};

std::vector<std::string> CommandLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (lines.size() < kMostCommands && start <= text.size()) {
    std::size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kLongestCommand) line.resize(kLongestCommand);
    lines.push_back(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool fifos = FifosWanted();
  static fuzz::ScratchFolder scratch("drive");
  static Watch watch;
  const std::vector<std::string> parts = fuzz::Parts(data, size, 3);
  const fs::path& root = scratch.Fresh();
  const fs::path drivePath = root / "drive";
  const fs::path outside = root / "outside";
  MakeOutside(outside, fifos);
  MakeDrive(drivePath, outside, fifos);
  const auto outsideBefore = Snapshot(outside);
  const auto besideBefore = Listing(root);
  watch.Arm(root, outside);

  fs::path swapped;
  if (!parts[2].empty()) {
    swapped = drivePath / kSwappable[static_cast<unsigned char>(parts[2][0]) % std::size(kSwappable)];
  }
  SwappingHost host(swapped, outside);
  fuzz::MachineForInput machine(root, &host);
  dos::M().keys = dos::KeyBuffer(kMostKeys, kMostKeys);
  for (std::size_t i = 0; i < parts[1].size() && i < kMostKeys; ++i) dos::M().keys.Push(std::string(1, parts[1][i]));
  dos::Drive drive(drivePath, drivePath / "Kelvane/Zorb", dos::HiddenStore::ExtendedAttribute);
  dos::CommandInterpreter shell(dos::M(), drive);

  for (const std::string& line : CommandLines(parts[0])) {
    const auto start = std::chrono::steady_clock::now();
    try {
      shell.Run(line);
    } catch (const dos::RunStopped&) {
      // A question the typed keys do not answer: the command waits no longer.
    }
    if (std::chrono::steady_clock::now() - start > kLongestCommandTime) Fail("\"" + line + "\" hung");
    const std::string events = watch.Events();
    if (!events.empty()) Fail("\"" + line + "\" reached outside the drive:\n" + events);
    if (Snapshot(outside) != outsideBefore) Fail("\"" + line + "\" changed the sentinel folder beside the drive");
    if (Listing(root) != besideBefore) Fail("\"" + line + "\" made or removed something beside the drive");
    fuzz::Require(fs::is_directory(drivePath) && !fs::is_symlink(drivePath), "the drive folder is still there");
    watch.Drain();  // the snapshot's own reads
  }
  return 0;
}
