/*
 * Holds fixed texts as inline constexpr views of string literals, so every source file can include
 * them and a view stays valid for the whole run. They carry no line end, since Session::Say prints
 * one line at a time. Some reach callers as errors too: CommandInterpreter::WriteFile copies them
 * into the FileError it throws.
 */
#pragma once
// The interpreter's own messages, as DOS words them.
#include <string_view>

namespace dos::msg {

inline constexpr std::string_view kBadCommand = "Bad command or file name";
inline constexpr std::string_view kUnableToCreateDirectory = "Unable to create directory";
inline constexpr std::string_view kInvalidDirectory = "Invalid directory";
// The sentence runs on into kRdFailedLine2, so the two make sense only one after the other.
inline constexpr std::string_view kRdFailedLine1 = "Invalid path, not directory,";
inline constexpr std::string_view kRdFailedLine2 = "or directory not empty";
inline constexpr std::string_view kFileNotFound = "File not found";
inline constexpr std::string_view kPathNotFound = "Path not found";
inline constexpr std::string_view kAccessDenied = "Access denied";
inline constexpr std::string_view kInvalidDrive = "Invalid drive specification";
// Stands for PathFault::BadName, and for a WriteFile name that cannot be created or holds a
// wildcard.
inline constexpr std::string_view kInvalidPath = "Invalid path";
inline constexpr std::string_view kRequiredParameterMissing = "Required parameter missing";
inline constexpr std::string_view kTooManyParameters = "Too many parameters";
inline constexpr std::string_view kInvalidSwitch = "Invalid switch";
inline constexpr std::string_view kInvalidParameter = "Invalid parameter";
inline constexpr std::string_view kCopiedOntoItself = "File cannot be copied onto itself";
inline constexpr std::string_view kFileCreationError = "File creation error";
inline constexpr std::string_view kCannotBeCopied = "File cannot be copied";  // not a plain file: a pipe, a device
inline constexpr std::string_view kAllFilesDeleted = "All files in directory will be deleted!";
inline constexpr std::string_view kAreYouSure = "Are you sure (Y/N)";  // line input adds "? "
inline constexpr std::string_view kEchoIsOn = "ECHO is on";
inline constexpr std::string_view kEchoIsOff = "ECHO is off";

}  // namespace dos::msg
