#pragma once
// The engine's log captured for a scope, read back as texts.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/services/log.hpp"

namespace test_support {

class LogCapture : public engine::ScopedLogCapture {
public:
    // The filled-in texts in order, each prefixed with its log type ("Warning text") when asked.
    std::vector<std::string> Texts(bool withType = false) const {
        std::vector<std::string> texts;
        for (const auto& e : Entries())
            texts.push_back(withType ? std::string(engine::LogTypeName(e.logType)) + " " + e.text : e.text);
        return texts;
    }
    // Whether some entry's text contains the piece.
    bool Contains(std::string_view piece) const {
        const auto texts = Texts();
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& text) { return text.find(piece) != std::string::npos; });
    }
};

}  // namespace test_support
