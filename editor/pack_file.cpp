/*
 * Turns a LevelPack into the text of a pack file and back. The file starts with a manifest: the
 * magic word and version, the pack's name, the time it was made, a line for each file with kind,
 * name, length and CRC-32, and "end". The files' bytes follow, run together in the manifest's
 * order with nothing between them. PackText and ParsePack share NameFault, so both hold a pack to
 * the same rules on names and sizes. ParsePack settles the lengths before it cuts out any file,
 * and compares the checksums last.
 */
#include "editor/pack_file.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "editor/test_run.h"
#include "platform/dos/dos_name.h"
#include "platform/files/game_folder.h"
#include "platform/text/ascii_upper.h"
#include "tools/levelcheck/level_check.h"
#include "tools/wadutil/wadutil.h"

namespace zv::editor {
namespace {

constexpr std::string_view kMagic = "zorbs-voyra-pack";
constexpr std::size_t kMostPackNameLength = 8;
constexpr std::size_t kMostHeaderLine = 200;
// The folder under C:\Backups where the launcher keeps demos while the game is uninstalled.
constexpr std::string_view kDemosAside = "DEMOS";

// Ties a kind to its word in the manifest and its size limit. A new kind needs a row in the table
// below and a case in NameFault.
struct KindName {
  PackEntry::Kind kind;
  std::string_view word;
  std::size_t most;
};
constexpr KindName kKinds[] = {
    {PackEntry::Kind::kLevel, "level", kMostLevelBytes},
    {PackEntry::Kind::kMusic, "music", kMostMusicBytes},
    {PackEntry::Kind::kProof, "proof", kMostProofBytes},
};

const KindName& KindOf(PackEntry::Kind kind) {
  for (const KindName& k : kKinds) {
    if (k.kind == kind) return k;
  }
  // Reached only by a kind that has no row in the table.
  return kKinds[0];
}

std::uint32_t Crc32(std::string_view bytes) {
  // Called with no buffer, zlib's crc32 returns the value a new checksum starts from.
  uLong crc = crc32(0L, Z_NULL, 0);
  return static_cast<std::uint32_t>(crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// A DOS file name of letters, digits and a few signs, eight and three at most.
bool IsShortName(std::string_view name) {
  // Split at the first dot: THEME.MUS gives five and three characters and passes. A.B.C leaves
  // "B.C" as the extension, whose own dot is refused. A name without a dot is all base.
  const std::size_t dot = name.find('.');
  const std::string_view base = name.substr(0, dot);
  const std::string_view ext = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
  auto plain = [](std::string_view part) {
    return std::all_of(part.begin(), part.end(), [](char c) {
      return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
  };
  return !base.empty() && base.size() <= 8 && ext.size() <= 3 && plain(base) && plain(ext);
}

std::optional<int> LevelWorld(std::string_view name) {
  const std::optional<int> world = levelcheck::WorldOfLevelFile(std::string(name));
  // A level file's name may stand for a world outside the range of a pack, so the number is
  // narrowed here.
  if (!world || *world < 1 || *world > levelcheck::kFinaleWorld) return std::nullopt;
  return world;
}

std::optional<int> ProofWorld(std::string_view name) {
  // Comparing with the names the game itself would give leaves no second reading of the digits,
  // and SameName allows for letter case.
  for (int world = 1; world <= levelcheck::kFinaleWorld; ++world) {
    if (dos::SameName(name, ProofFileName(world))) return world;
  }
  return std::nullopt;
}

// The rules of the names in a pack, shared by the writer and the reader: "" or the fault.
std::string NameFault(const std::vector<PackEntry>& entries) {
  if (entries.size() > kMostPackFiles) return "holds " + std::to_string(entries.size()) + " files, more than " + std::to_string(kMostPackFiles);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const PackEntry& e = entries[i];
    const std::string shown = dos::ShownName(e.name);
    switch (e.kind) {
      case PackEntry::Kind::kLevel:
        if (!LevelWorld(e.name)) return shown + " is not a level file of worlds 1 to 10 (001LEV.DAT to 010LEV.DAT)";
        break;
      case PackEntry::Kind::kMusic:
        if (!IsShortName(e.name)) return "the music file " + shown + " is not a plain 8.3 file name";
        // The ending is tested as well as the world: 012LEV.DAT is a fine 8.3 name and no world of
        // a pack, yet unpacking it as music would put a level file in the folder.
        if (LevelWorld(e.name) || dos::AsciiUpper(e.name).ends_with("LEV.DAT")) return "the music file " + shown + " has a level file's name";
        break;
      case PackEntry::Kind::kProof: {
        const std::optional<int> world = ProofWorld(e.name);
        if (!world) return shown + " is not a proof's name (001PROOF.zvdemo to 010PROOF.zvdemo)";
        // Looks through all the entries, so a proof may be listed before its level.
        const bool ofALevel = std::any_of(entries.begin(), entries.end(), [&](const PackEntry& level) {
          return level.kind == PackEntry::Kind::kLevel && LevelWorld(level.name) == world;
        });
        if (!ofALevel) return "the proof " + shown + " is of a level the pack does not hold";
        break;
      }
    }
    if (e.bytes.size() > KindOf(e.kind).most) {
      return shown + " is " + std::to_string(e.bytes.size()) + " bytes long, more than a " + std::string(KindOf(e.kind).word) +
             " file may be (" + std::to_string(KindOf(e.kind).most) + ")";
    }
    // Only the earlier entries are compared, which covers each pair once. Names differing just in
    // letter case count as the same, since one would replace the other when unpacked under DOS
    // naming.
    for (std::size_t j = 0; j < i; ++j) {
      if (dos::SameName(entries[j].name, e.name)) return shown + " is in the pack twice";
    }
  }
  return "";
}

// The header's lines, one at a time, each within its limit.
class HeaderReader {
 public:
  // Keeps a view and a reference, not copies: the text and the source name must outlive the
  // reader.
  HeaderReader(std::string_view text, const std::string& source) : text_(text), source_(source) {}
  std::string Line() {
    const std::size_t end = text_.find('\n', at_);
    // line_ counts the lines already read, hence the + 1 for the one being read. The limit also
    // stops a file without line ends from being taken as one huge line.
    if (end == std::string_view::npos || end - at_ > kMostHeaderLine) Fault("the manifest is cut short or its line " + std::to_string(line_ + 1) + " is too long");
    std::string line(text_.substr(at_, end - at_));
    at_ = end + 1;
    ++line_;
    return line;
  }
  // As this does not return, the code after a call may count on the condition that was tested,
  // such as known not being null in ParsePack. Before the first line is read, no line number is
  // given.
  [[noreturn]] void Fault(const std::string& what) const {
    throw PackError(dos::ShownName(source_) + ": " + what + (line_ > 0 ? " (line " + std::to_string(line_) + ")" : ""));
  }
  // Once the "end" line is read, this is the offset of the first file's first byte.
  std::size_t at() const { return at_; }

 private:
  std::string_view text_;
  const std::string& source_;
  std::size_t at_ = 0;
  int line_ = 0;
};

}  // namespace

// Names of dots alone are refused because "." and ".." mean folders. The character range shuts out
// spaces and control characters; a line feed would split the manifest's "pack" line in two. The
// cast matters where char is signed, as bytes from 0x80 up would otherwise be negative.
bool IsPackName(std::string_view name) {
  return !name.empty() && name.size() <= kMostPackNameLength && IsAcceptedPackName(name) &&
         name.find_first_not_of('.') != std::string_view::npos && !dos::SameName(name, kDemosAside) &&
         std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x7F; });
}

std::string PackText(const LevelPack& pack) {
  if (!IsPackName(pack.name)) throw PackError("\"" + dos::ShownName(pack.name) + "\" cannot name a pack");
  // Checked before anything is written out, so a pack that ParsePack would refuse for its names is
  // not made.
  if (const std::string fault = NameFault(pack.entries); !fault.empty()) throw PackError(pack.name + std::string(kPackExtension) + ": " + fault);
  std::string text = std::string(kMagic) + " " + std::to_string(kPackFormatVersion) + "\n";
  text += "pack " + pack.name + "\n";
  text += "made " + pack.made + "\n";
  std::string bytes;
  for (const PackEntry& e : pack.entries) {
    char crc[16];
    // Padded to eight digits: a checksum of 0x1A2B is written 00001a2b. With its closing zero it
    // takes 9 of the 16 bytes.
    std::snprintf(crc, sizeof crc, "%08x", Crc32(e.bytes));
    text += std::string(KindOf(e.kind).word) + " " + e.name + " " + std::to_string(e.bytes.size()) + " " + crc + "\n";
    // Gathered apart from the manifest, which must be complete before the first file's bytes
    // begin.
    bytes += e.bytes;
  }
  text += "end\n";
  if (text.size() + bytes.size() > kMostPackBytes) throw PackError(pack.name + std::string(kPackExtension) + ": more than 16 MiB");
  return text + bytes;
}

LevelPack ParsePack(std::string_view text, const std::string& source) {
  HeaderReader in(text, source);
  if (text.size() > kMostPackBytes) in.Fault("the file is larger than a pack may be (16 MiB)");
  LevelPack pack;
  // Tested before Line(), so that some other file is reported as no pack and not as one with an
  // overlong line.
  if (!text.starts_with(std::string(kMagic) + " ")) in.Fault("not a level pack (it does not begin \"zorbs-voyra-pack\")");
  const std::string magic = in.Line();
  if (magic != std::string(kMagic) + " " + std::to_string(kPackFormatVersion)) in.Fault("a pack of a format this game does not know: " + dos::ShownName(magic));
  const std::string name = in.Line();
  // rfind with position 0 looks only at the start of the line; the name is all that follows the
  // five characters of "pack ".
  if (name.rfind("pack ", 0) != 0 || !IsPackName(name.substr(5))) in.Fault("\"pack NAME\" expected, NAME as the pack utility takes one");
  pack.name = name.substr(5);
  const std::string made = in.Line();
  if (made.rfind("made ", 0) != 0) in.Fault("\"made\" and the time expected");
  pack.made = made.substr(5);
  struct Listed {
    PackEntry::Kind kind;
    std::string name;
    std::size_t length;
    std::uint32_t crc;
  };
  std::vector<Listed> listed;
  std::size_t total = 0;
  for (std::string line = in.Line(); line != "end"; line = in.Line()) {
    if (listed.size() >= kMostPackFiles) in.Fault("more than " + std::to_string(kMostPackFiles) + " files listed");
    char kind[8] = {}, fileName[64] = {};
    unsigned long long length = 0;
    unsigned int crc = 0;
    int used = 0;
    // The widths 7 and 63 leave room for the closing zero in the arrays. %n is not counted in the
    // result of 4; it tells how far the scan came, so a ninth checksum digit or text after it
    // makes used fall short of the line's length and is refused.
    if (std::sscanf(line.c_str(), "%7s %63s %llu %8x%n", kind, fileName, &length, &crc, &used) != 4 ||
        static_cast<std::size_t>(used) != line.size()) {
      in.Fault("\"KIND NAME LENGTH CRC\" expected");
    }
    const KindName* known = nullptr;
    for (const KindName& k : kKinds) {
      if (k.word == kind) known = &k;
    }
    if (known == nullptr) in.Fault("a file of an unknown kind \"" + dos::ShownName(kind) + "\"");
    // Checked before the length is narrowed and added, so an enormous number in the manifest
    // cannot wrap total round.
    if (length > known->most) {
      in.Fault(dos::ShownName(fileName) + " would be " + std::to_string(length) + " bytes, more than a " + std::string(known->word) +
               " file may be (" + std::to_string(known->most) + ")");
    }
    total += static_cast<std::size_t>(length);
    listed.push_back({known->kind, fileName, static_cast<std::size_t>(length), crc});
  }
  // Once this holds, each cut below lies inside the text and no byte is left over. The subtraction
  // cannot go below zero, as in.at() is just past a line feed found in the text.
  if (total != text.size() - in.at()) {
    in.Fault("the manifest lists " + std::to_string(total) + " bytes of files, but " + std::to_string(text.size() - in.at()) + " follow it");
  }
  // The names and lengths first, then the bytes.
  std::size_t at = in.at();
  // With the files beginning at 90 and lengths of 100 and 40, the first takes bytes 90 to 189 and
  // the second 190 to 229, the end of a text of 230 bytes.
  for (const Listed& l : listed) {
    pack.entries.push_back({l.kind, l.name, std::string(text.substr(at, l.length))});
    at += l.length;
  }
  if (const std::string fault = NameFault(pack.entries); !fault.empty()) in.Fault(fault);
  for (std::size_t i = 0; i < listed.size(); ++i) {
    // Entries were added in the order of listed, so one index serves both.
    if (Crc32(pack.entries[i].bytes) != listed[i].crc) in.Fault(dos::ShownName(listed[i].name) + " is damaged: its bytes do not match their CRC-32");
  }
  return pack;
}

}  // namespace zv::editor
