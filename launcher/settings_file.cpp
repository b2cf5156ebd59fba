/*
 * Reads and changes the music and effects choices, the third and fifth fields of the settings
 * file. A change is made on the file's own bytes, through the spans the field reader reports, so
 * whatever else the file holds keeps its form. Missing fields count as on when read and are filled
 * in when written.
 */
#include "launcher/settings_file.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/data_file.h"
#include "engine/runner/settings.h"

namespace zv::launcher {
namespace {

// What a fresh file holds in each field.
const std::array<std::string_view, 5> kFreshFields = {"Zorbs Voyra settings", "Music", "ON", "Effects", "ON"};

// Anything but OFF, in whatever case, is on, an empty field included.
bool IsOn(const std::string& field) { return UpperCase(field) != "OFF"; }

}  // namespace

SoundChoices SoundChoicesOf(std::string_view cfg) {
  SoundChoices choices;
  DataFile file(kSettingsFile, std::string(cfg));
  try {
    for (int field = 1; field <= 5; ++field) {
      const std::string text = file.ReadField();
      if (field == 3) choices.music = IsOn(text);
      if (field == 5) choices.effects = IsOn(text);
    }
  } catch (const dos::FileError&) {
    // A short file: the fields it lacks are on.
  }
  return choices;
}

std::string WithSoundChoices(std::string_view cfg, bool music, bool effects) {
  struct Change {
    std::size_t begin, end;
    std::string text;
  };
  std::vector<Change> changes;  // in the order of the bytes
  DataFile file(kSettingsFile, std::string(cfg));
  int fields = 0;
  try {
    for (; fields < 5;) {
      const std::string text = file.ReadField();
      ++fields;
      const bool* wanted = fields == 3 ? &music : fields == 5 ? &effects : nullptr;
      // Compared by meaning, not spelling: a field "off" stays as it is when off is wanted.
      if (wanted && IsOn(text) != *wanted) {
        changes.push_back({file.lastField().begin, file.lastField().end, *wanted ? "ON" : "OFF"});
      }
    }
  } catch (const dos::FileError&) {
    // The file ends before field 5: the rest is added where its data ends.
  }
  if (fields < 5) {
    std::string added;
    if (fields > 0) {
      const DataFile::FieldSpan& last = file.lastField();
      // An open quote would take the added lines into the last field. A file ending in "Effects
      // with no closing quote has four fields and gains the quote, a line end, then the fifth
      // field.
      if (last.quoted && !last.closed) added += '"';
      if (!last.ended) added += "\r\n";
    }
    for (int field = fields + 1; field <= 5; ++field) {
      std::string_view text = kFreshFields[static_cast<std::size_t>(field - 1)];
      if (field == 3) text = music ? "ON" : "OFF";
      if (field == 5) text = effects ? "ON" : "OFF";
      added += std::string(text) + "\r\n";
    }
    // An empty span, so the replacement below inserts.
    changes.push_back({file.offset(), file.offset(), added});
  }
  std::string bytes(cfg);
  // From the back, because OFF for ON makes the text a byte longer and would shift the spans after
  // it.
  for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
    bytes.replace(change->begin, change->end - change->begin, change->text);
  }
  return bytes;
}

SoundChoices ReadSoundChoices(const dos::GameFolder& folder) {
  try {
    return SoundChoicesOf(folder.Read(kSettingsFile));
  } catch (const dos::FileError&) {
    return SoundChoices{};  // no file: everything on, as the fresh file will say
  }
}

void WriteSoundChoices(const dos::GameFolder& folder, const SoundChoices& choices) {
  std::error_code ec;
  const bool there = std::filesystem::exists(folder.Resolve(kSettingsFile), ec);
  // No file gives an empty text, which WithSoundChoices fills with all five fields; if Read
  // throws, the write is not reached.
  const std::string old = there ? folder.Read(kSettingsFile) : std::string();
  folder.Write(kSettingsFile, WithSoundChoices(old, choices.music, choices.effects));
}

}  // namespace zv::launcher
