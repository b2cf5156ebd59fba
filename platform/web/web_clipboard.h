#pragma once
// The page's clipboard: a link to this page with a fragment of the program's own.
#include <string>

namespace dos {

// The page's address without its fragment, then `fragment` ("#watch=..."), onto the clipboard;
// the page's script also keeps it in window.zorbCopiedLink, where the clipboard is not to be had.
bool CopyPageLink(const std::string& fragment);

}  // namespace dos
