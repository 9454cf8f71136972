// The menu sheet as the page reads it: every menu, item, number and look, with texts quoted.
#include "browser/menu_sheet_json.h"

#include <gtest/gtest.h>

namespace zen {
namespace {

TEST(MenuSheetJson, WritesEachMenuItsItemsAndTheirLooks) {
  const MenuSheet sheet = {
      {"Move", 2, {{"Undo", 1, true, false}, {"-", 3, false, false}}},
      {"Options", 3, {{"Sound", 1, false, true}}},
  };
  EXPECT_EQ(MenuSheetJson(sheet),
            "[{\"title\":\"Move\",\"menu\":2,\"items\":[{\"text\":\"Undo\",\"item\":1,\"grey\":true,\"checked\":false},"
            "{\"text\":\"-\",\"item\":3,\"grey\":false,\"checked\":false}]},"
            "{\"title\":\"Options\",\"menu\":3,\"items\":[{\"text\":\"Sound\",\"item\":1,\"grey\":false,\"checked\":"
            "true}]}]");
  EXPECT_EQ(MenuSheetJson({}), "[]");
}

TEST(MenuSheetJson, QuotesWhatWouldEndOrBreakAString) {
  const MenuSheet sheet = {{"a\"b\\c\n\xfb", 1, {}}};
  EXPECT_EQ(MenuSheetJson(sheet), "[{\"title\":\"a\\\"b\\\\c\\u000a\\ufffd\",\"menu\":1,\"items\":[]}]");
}

}  // namespace
}  // namespace zen
