/*
 * Checks that TZoomForm keeps its spin value and slider in step and clamps a typed value to the
 * range's top of 1000. OnReflect is emitted only while Reflect is checked, starting with the
 * current value at the moment it is checked.
 */
#include "controls/value_spin.h"
#include "dialogs/zoom_form.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSlider>

#include <gtest/gtest.h>

using namespace korimo;

TEST(ZoomForm, ValueAndBarFollowEachOtherAndReachTheViewOnlyWhenAsked)
{
    TZoomForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("倍率指定"));
    EXPECT_EQ(form.OKButton->text(), QStringLiteral("変更する"));
    EXPECT_EQ(form.Reflect->text(), QStringLiteral("メインビューを自動更新"));
    std::vector<int> reflected;
    // Records every zoom emitted, so an empty vector proves that nothing reached the view.
    QObject::connect(&form, &TZoomForm::OnReflect, [&](int zoom) { reflected.push_back(zoom); });

    form.ZoomBar->setValue(250);
    EXPECT_EQ(form.ZoomValue->Value(), 250);
    form.ZoomValue->SetValue(5000); // typed beyond the range
    // 5000 is clamped to 1000, and the slider follows the clamped value.
    EXPECT_EQ(form.ZoomValue->Value(), 1000);
    EXPECT_EQ(form.ZoomBar->value(), 1000);
    EXPECT_TRUE(reflected.empty());

    form.Reflect->click(); // checking it shows the value at once
    ASSERT_FALSE(reflected.empty());
    EXPECT_EQ(reflected.back(), 1000);
    form.ZoomValue->SetValue(40);
    EXPECT_EQ(reflected.back(), 40);
    EXPECT_EQ(form.ZoomBar->value(), 40);
}
