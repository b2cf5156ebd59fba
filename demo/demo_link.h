#pragma once
// A demo sent as a link: the page opens "zorb.html#watch=DATA" straight in the demo viewer,
// DATA the demo's file deflated (zlib, so damage shows in its check sum) and base64url-encoded
// without padding. A link is input from a stranger: it is read as every demo is, no more of it
// inflated than a demo may hold, and refused in one line when it is damaged or not a demo.
#include <string>
#include <string_view>

#include "demo/demo_file.h"

namespace zv {

inline constexpr std::string_view kWatchFragment = "#watch=";

// DATA for a demo file's bytes.
std::string LinkDataOf(std::string_view demoText);
// "#watch=DATA" for the demo file at `path`, read as demos are (demo_file.h); throws DemoError.
std::string LinkFragmentOf(const std::string& path);
// The demo file's bytes that DATA holds; throws DemoError ("the link: ...") for data that is
// damaged, larger than a demo may be, or not a demo at all.
std::string DemoTextOfLink(std::string_view data);

}  // namespace zv
