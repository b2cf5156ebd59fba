#include "platform/web/web_files.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

namespace dos {
namespace {

EM_JS(void, zv_js_download, (const char* name, const char* bytes, int length),
      { Module.zvDownload(UTF8ToString(name), HEAPU8.slice(bytes, bytes + length)); });
EM_JS(void, zv_js_pick_file, (const char* extension), { Module.zvPickFile(UTF8ToString(extension)); });
// The incoming file's name (malloc'd, the caller frees it), or null; its bytes into Module.zvIncoming.
EM_JS(char*, zv_js_incoming_name, (), {
  var file = Module.zvIncoming;
  if (!file) return 0;
  var length = lengthBytesUTF8(file.name) + 1;
  var name = _malloc(length);
  stringToUTF8(file.name, name, length);
  return name;
});
EM_JS(int, zv_js_incoming_size, (), { return Module.zvIncoming ? Module.zvIncoming.bytes.length : 0; });
EM_JS(void, zv_js_take_incoming, (char* into), {
  HEAPU8.set(Module.zvIncoming.bytes, into);
  Module.zvIncoming = null;
  Module.zvWaitingForFile = false;
});
EM_JS(int, zv_js_persisted, (), { return Module.zvStore.persisted(); });
EM_JS(void, zv_js_persist, (), { Module.zvStore.persist(); });

}  // namespace

void DownloadFile(const std::string& name, const std::string& bytes) {
  zv_js_download(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
}

void PickFile(const std::string& extension) { zv_js_pick_file(extension.c_str()); }

std::optional<IncomingFile> TakeIncomingFile() {
  char* name = zv_js_incoming_name();
  if (name == nullptr) return std::nullopt;
  IncomingFile file{name, std::string(static_cast<std::size_t>(zv_js_incoming_size()), '\0')};
  std::free(name);
  zv_js_take_incoming(file.bytes.data());
  return file;
}

int StoragePersisted() { return zv_js_persisted(); }

void AskToPersistStorage() { zv_js_persist(); }

}  // namespace dos
