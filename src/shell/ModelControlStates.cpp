/*
 * Holds the per-model tables the shell reads, each with five cells in SeriesList order. A
 * ControlStateRow names one or more controls by object name, a property, and a cell per model. An
 * empty cell leaves that control as it is. The tables are function-local statics, built on the
 * first call and returned by reference afterwards. modelIndex turns a label text into the column
 * index the other tables use.
 */
#include "shell/ModelControlStates.h"

namespace mrd {

namespace {
// An empty cell: the control keeps its state.
constexpr std::monostate unchanged;
// Named bools give these cells the bool alternative; the plain 1 and 0 of the SSTab1 row give int,
// a tab index.
constexpr bool on = true;
constexpr bool off = false;
// A button the model dialog switched off when it opened, which the model's row leaves off.
constexpr std::monostate offSinceLoad;
}  // namespace

std::optional<std::size_t> modelIndex(std::string_view typeLabel)
{
    // Exact, case-sensitive comparison, so "mrd-925" gives nullopt.
    for (std::size_t i = 0; i < SeriesList.size(); ++i)
        if (SeriesList[i] == typeLabel)
            return i;
    return std::nullopt;
}

const std::array<std::vector<std::string_view>, 5>& modelDescriptions()
{
    // One entry per model, in SeriesList order; index 2 covers both the 743 and the 745.
    static const std::array<std::vector<std::string_view>, 5> lines{{
        {"Manual Insert Card Reader ", "Read/Write IC Card"},
        {"Manual Insert Card Reader", "Read/Write IC Card", "Read ISO Track 1,2 ,3 "},
        {"Manual Insertion Reader With Locking Function", "Read/Write IC Card",
         "Read/Write RF Card"},
        {"Motor Card Reader", "Insert/Eject From Front/Rear Side", "Read ISO Track 1,2,3 ",
         "Read/Write IC Card", "Read/Write RF Card"},
        {"Worm Wheel-worm Motor Driven Reader", "Insert/Eject From Front Side",
         "Read ISO Track 1,2,3 ", "Read/Write IC Card", "Read/Write RF Card"},
    }};
    return lines;
}

const std::vector<ControlStateRow>& ModelControlStates()
{
    using P = ControlProperty;
    using std::string_view;
    // Captions are wrapped in string_view so those cells hold the text alternative instead of
    // resting on how a const char* converts.
    static const std::vector<ControlStateRow> rows{
        //                                              MRD-925  MRD-617  MRD-743/745  MRD-852  MRD-954
        {{"IRPOP"}, P::Caption, {string_view("Eject"), string_view("Eject"), string_view("Eject"),
                                 string_view("Move Card"), string_view("Eject")}},
        {{"SSTab1"}, P::CurrentTab, {1, 0, 1, 0, 0}},
        {{"MFRAME"}, P::Enabled, {off, on, off, on, on}},
        {{"RFRAME"}, P::Enabled, {off, off, on, on, on}},
        {{"IRPOP"}, P::Enabled, {off, off, on, on, on}},
        {{"IRWeizhi"}, P::Enabled, {off, off, off, on, off}},
        {{"SensorState"}, P::Enabled, {off, off, off, on, off}},
        {{"IRProhibit"}, P::Enabled, {off, off, off, on, on}},
        {{"Type617ClearData"}, P::Enabled, {off, on, offSinceLoad, offSinceLoad, offSinceLoad}},
        {{"Type617Readsn"}, P::Enabled, {on, on, offSinceLoad, off, offSinceLoad}},
        {{"Type617Writesn"}, P::Enabled, {on, on, offSinceLoad, off, offSinceLoad}},
        {{"ReadCardType617"}, P::Visible, {unchanged, on, unchanged, off, off}},
        {{"ReadCardComm"}, P::Enabled, {unchanged, off, unchanged, on, on}},
        {{"ReReadCardComm"}, P::Visible, {off, off, off, on, off}},
        {{"RCommand"}, P::Enabled, {unchanged, on, unchanged, on, on}},
        {{"Track1Check", "Track2Check", "Track3Check"}, P::Enabled,
         {unchanged, on, unchanged, on, on}},
        {{"Track1Text1", "Track2Text1", "Track3Text1"}, P::TrackBackground,
         {unchanged, on, unchanged, on, on}},
    };
    return rows;
}

const std::array<ModelCheckEntry, 5>& modelCheckEntries()
{
    // Only the MRD-925 entry has cmdRVelueOffWhenFound set.
    static const std::array<ModelCheckEntry, 5> entries{{
        {"925", "MRD-925", true},
        {"617", "MRD-617", false},
        // The MRD-743 and MRD-745 share one choice; a reply naming the 743 confirms it.
        {"743", "MRD-745", false},
        {"852", "MRD-852", false},
        {"954", "MRD-954", false},
    }};
    return entries;
}

const std::vector<ControlStateRow>& ModelCheckStates()
{
    using P = ControlProperty;
    // A shorter table than ModelControlStates; the IRProhibit, MFRAME, RFRAME and IRPOP rows match
    // its columns.
    static const std::vector<ControlStateRow> rows{
        //                                   MRD-925    MRD-617  MRD-743/745  MRD-852  MRD-954
        {{"CmdRVelue"}, P::Enabled, {unchanged, on, unchanged, on, on}},
        {{"IRProhibit"}, P::Enabled, {off, off, off, on, on}},
        {{"MFRAME"}, P::Enabled, {off, on, off, on, on}},
        {{"RFRAME"}, P::Enabled, {off, off, on, on, on}},
        {{"ReadCardType617"}, P::Enabled, {unchanged, on, unchanged, off, off}},
        {{"IRPOP"}, P::Enabled, {off, off, on, on, on}},
    };
    return rows;
}

}  // namespace mrd
