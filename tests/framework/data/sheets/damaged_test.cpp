// Damaged sheet files, read from the content folder as the asset loader reads them: each is a
// format error that names the file and says why, and leaves no template behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/scene/scene.hpp"
#include "tests/framework/data/sheets/test_support.hpp"

namespace sheets_test {
namespace {

// Splices the rows in as raw text, with no escaping or JSON library between, so a case can hold a
// literal such as 1e400 that a library would not write out.
std::string Sheet(const std::string& key, const std::string& rows) {
    return R"({"format": 1, "mapEntryList": [{"key": ")" + key + R"(", "value": [)" + rows + "]}]}";
}

// Deep(3, "1") gives [[[1]]], and an empty inner gives [[[]]]. The depth must not be negative,
// since the cast to size_t would turn it into a huge length.
std::string Deep(int depth, const std::string& inner = "") {
    return std::string(static_cast<std::size_t>(depth), '[') + inner + std::string(static_cast<std::size_t>(depth), ']');
}

// The translation lands inside seven open brackets or braces, so Deep(400, "1") reaches level 407
// and stays under the limit of 512. It then fails for its type and not for its depth.
std::string Translations(const std::string& translation) {
    return Sheet("SheetTests.LocalisationDataStorageTown",
                 R"({"key": "loc_town_welcome", "localisationList": [{"language": "en-GB", "translation": )" +
                     translation + "}]}");
}

class SheetDamageTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        RegisterRecordClasses();
    }
    void TearDown() override { engine::Runtime::Reset(); }
    ContentFolder content;
};

TEST_F(SheetDamageTest, DamagedSheetsAreFormatErrorsNamingTheFile) {
    using Loader = std::function<engine::SceneObject*(std::string_view)>;
    const Loader meta = &MetaDataStorage::LoadAssetTemplate;
    const Loader texts = &LocalisationDataStorage::LoadAssetTemplate;
    struct Case {
        const char* name;
        Loader load;
        std::string text;
        std::string reason;  // the end of the message
    };
    // The message quotes only the start of a long value: 77 brackets and three dots make 80
    // characters, though the value opens 400 brackets.
    const std::string wrongDeep = "Error converting value " + std::string(77, '[') + "... to type 'System.String'.";
    // The numbers sit just past a conversion's edge. Taken as signed 64-bit, 2^64-1 wraps to -1
    // and 2^64-2^31 to -2147483648, which both fit an int, so a reader that wraps first would
    // accept them. 1e39 fits a double but not a float, while 1e400 fits neither and already fails
    // in parsing.
    const Case cases[] = {
        {"nesting 100,000 deep", meta, Sheet("SheetTests.DataStorageBuilding", R"({"id": )" + Deep(100000) + "}"),
         "JSON text is nested deeper than 512 levels"},
        {"nesting 100,000 deep in texts", texts, Translations(Deep(100000)), "JSON text is nested deeper than 512 levels"},
        {"1e400 in a row", meta, Sheet("SheetTests.DataStorageBuilding", R"({"id": "a", "cost": 1e400})"),
         "not valid JSON (a number out of range)"},
        {"a wrong type deep in a row", meta, Sheet("SheetTests.DataStorageBuilding", R"({"id": )" + Deep(400, "1") + "}"),
         "'SheetTests.DataStorageBuilding' value[0]: " + wrongDeep},
        {"a wrong type deep in texts", texts, Translations(Deep(400, "1")),
         "'SheetTests.LocalisationDataStorageTown' value[0]: " + wrongDeep},
        {"2^64-1 into an int", meta, Sheet("SheetTests.DataStorageBuilding", R"({"cost": 18446744073709551615})"),
         "Error converting value 18446744073709551615 to type 'System.Int32'."},
        {"2^64-2^31 into an int", meta, Sheet("SheetTests.DataStorageBuilding", R"({"cost": 18446744071562067968})"),
         "Error converting value 18446744071562067968 to type 'System.Int32'."},
        {"1e39 into a float", meta, Sheet("SheetTests.DataStorageVehicle", R"({"id": "van", "speed": 1e39})"),
         "Error converting value 1e+39 to type 'System.Single'."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        content.Write("damaged", c.text);
        const std::string file = engine::Content::ResourceFile(DataStorageAsset::SheetResource("damaged")).string();
        // Only FormatException is caught, so an error of another type fails the test.
        try {
            c.load("damaged");
            ADD_FAILURE() << "accepted";
        } catch (const sys::FormatException& e) {
            const std::string message = e.what();
            EXPECT_TRUE(message.starts_with(file + ": ")) << message;
            EXPECT_TRUE(message.ends_with(c.reason)) << message;
        }
        // A refused load must leave the file on disk as it was written.
        EXPECT_EQ(engine::files::ReadAllText(file), c.text);
    }
}

}  // namespace
}  // namespace sheets_test
