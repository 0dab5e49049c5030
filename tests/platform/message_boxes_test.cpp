// The message-box router hands every box to an installed answerer, innermost first.
#include "platform/message_boxes.h"

#include <gtest/gtest.h>

#include <vector>

using namespace korimo;

TEST(MessageBoxes, AnswererSeesEveryBoxAndIsRestored)
{
    std::vector<MessageRequest> outer;
    // Installed first, so it answers only once the inner guard has gone out of scope; it returns
    // false for every yes/no box it sees.
    ScopedMessageAnswerer outerGuard([&](const MessageRequest &r) {
        outer.push_back(r);
        return false;
    });
    {
        std::vector<MessageRequest> inner;
        ScopedMessageAnswerer innerGuard([&](const MessageRequest &r) {
            inner.push_back(r);
            return true;
        });
        EXPECT_TRUE(askYesNo(nullptr, "消しますか？", MessageKind::Confirmation));
        showMessage(nullptr, "notice");
        // Both boxes went to the inner answerer alone.
        ASSERT_EQ(inner.size(), 2u);
        EXPECT_EQ(inner[0].kind, MessageKind::Confirmation);
        EXPECT_EQ(inner[0].text, "消しますか？");
        EXPECT_EQ(inner[1].kind, MessageKind::Plain);
    }
    // Without a kind, askYesNo reaches the answerer as a Warning, and the answerer's false becomes
    // the result.
    EXPECT_FALSE(askYesNo(nullptr, "q"));
    showInformation(nullptr, "i");
    ASSERT_EQ(outer.size(), 2u);
    EXPECT_EQ(outer[0].kind, MessageKind::Warning);
    EXPECT_EQ(outer[1].kind, MessageKind::Information);
}
