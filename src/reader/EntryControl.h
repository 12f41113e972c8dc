#pragma once

#include "link/FrameExchange.h"

#include <string_view>

namespace mrd {

// The title of both entry-control dialogs: its line break shows as a blank in a title bar.
inline constexpr std::string_view kEntryControlTitle = "Enter Control  Option";

// Sets which cards the MRD-954 lets in: `EntryFrontOption` 1 prohibits them, 2 permits them. Any
// other value (the dialog was cancelled) flushes the port and sends nothing. A reply with a wrong
// check byte shows nothing.
void SendEntryControl954(LinkContext& link, int EntryFrontOption);

// Reads the MRD-852's entry setting: the front mode (1 to 4) into `EntryFrontSetting`, the rear
// one (1 permit, 2 prohibit) into `EntryRearSetting`; a letter outside the table leaves its value
// as it was. Leaves the trace open after a reply it could read, for the setting that follows.
void QueryEntrySetting852(LinkContext& link, int& EntryFrontSetting, int& EntryRearSetting);

// Sets the MRD-852's entry control, below the trace of the read before it: `EntryFrontOption` 1
// to 4 and `EntryRearOption` 1 or 2. Any other value of either (the dialog was cancelled) flushes
// the port and sends nothing.
void SendEntryControl852(LinkContext& link, int EntryFrontOption, int EntryRearOption);

}  // namespace mrd
