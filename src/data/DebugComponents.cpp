/*
 * Independent trial behaviours that do their work in Start, one of them also reacting to a tap;
 * they share no state, and none needs another to have run first.
 */
#include "data/DebugComponents.h"

#include <fstream>
#include <vector>

#include "platform/Device.h"
#include "platform/Log.h"

void SaveData::Start() {
    filePath = engine::DataFolder().string() + "/";
    engine::Debug::Log("filePath " + filePath);
    const std::string file = filePath + fileNameLocal + fileExt;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Debug::LogWarning("could not open " + file);
        return;
    }
    std::string currentLine;
    bool first = true;
    // The test sees the line after its byte order mark and carriage return are gone, so a file
    // with Windows line ends still stops at the marker. The marker line itself is logged too.
    while (currentLine != kEndMarker) {
        if (!std::getline(in, currentLine)) {
            engine::Debug::LogWarning("end of " + file + " before the line " + kEndMarker);
            return;
        }
        if (first && currentLine.starts_with("\xEF\xBB\xBF")) currentLine.erase(0, 3);  // UTF-8 mark
        first = false;
        if (!currentLine.empty() && currentLine.back() == '\r') currentLine.pop_back();
        engine::Debug::Log("currentLineB " + currentLine);
    }
}

void Test::Start() {
    frypanid = 1;
    boilerid = 2;
}

void Test::OnTap() {
    frypanid = 2;
    boilerid = 1;
}

void TestScript::Start() {
    std::vector<std::string> parts;
    size_t from = 0;
    // Empty tokens are dropped: "A1##B2" gives A1 and B2. After the last token from becomes size()
    // + 1, which ends the loop.
    while (from <= SlabItem.size()) {
        size_t at = SlabItem.find('#', from);
        if (at == std::string::npos) at = SlabItem.size();
        if (at > from) parts.push_back(SlabItem.substr(from, at - from));
        from = at + 1;
    }
    if (parts.size() < 4) return;
    const std::string& fourth = parts[3];
    std::string result;
    // Every occurrence of the fourth token goes, but the separators stay: "A1#B2#C3#D4" becomes
    // "A1#B2#C3#". Tokens are never empty, so i advances on each pass.
    for (size_t i = 0; i < SlabItem.size();) {
        if (SlabItem.compare(i, fourth.size(), fourth) == 0) {
            i += fourth.size();
        } else {
            result += SlabItem[i++];
        }
    }
    SlabItem = std::move(result);
    engine::Debug::Log("SlabItem " + SlabItem);
}

void ListFetch::Start() {
    const std::vector<ListTest> items = {{3, 30}, {4, 40}, {3, 30}, {6, 60}};
    for (const ListTest& item : items) {
        engine::Debug::Log("ID " + std::to_string(item.ItemID) + " Cost " + std::to_string(item.ItemCost));
        if (item.ItemID == 3) engine::Debug::Log("cost " + std::to_string(item.ItemCost));
    }
}
