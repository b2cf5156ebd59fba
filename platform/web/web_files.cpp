/*
 * Passes requests to objects the page's script sets on Module; only the storage query brings an
 * answer back.
 */
#include "platform/web/web_files.h"

#include <emscripten.h>

namespace dos {
namespace {

// UTF8ToString copies the text, so the hook may keep it after the C++ strings are gone.
EM_JS(void, zv_js_offer_download, (const char* path, const char* name), {
  if (Module.zvOfferDownload) Module.zvOfferDownload(UTF8ToString(path), UTF8ToString(name));
});
EM_JS(void, zv_js_choose_file, (const char* extension), {
  if (Module.zvChooseFile) Module.zvChooseFile(UTF8ToString(extension));
});
// Unlike the two hooks above, Module.zvStore is not tested first: it must exist before this call.
EM_JS(int, zv_js_persisted, (), { return Module.zvStore.persisted(); });
EM_JS(void, zv_js_persist, (), { Module.zvStore.persist(); });

}  // namespace

void OfferDownload(const std::filesystem::path& file, const std::string& name) {
  zv_js_offer_download(file.c_str(), name.c_str());
}

void ChooseFileToOpen(const std::string& extension) { zv_js_choose_file(extension.c_str()); }

int StoragePersisted() { return zv_js_persisted(); }

void AskToPersistStorage() { zv_js_persist(); }

}  // namespace dos
