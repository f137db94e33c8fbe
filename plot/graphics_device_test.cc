/*
 * Checks that calls through Graphics() and the free ShowPicture reach the chosen device, and that
 * with none chosen GraphResult fails.
 */
#include "plot/graphics_device.h"

#include <gtest/gtest.h>

#include "plot/recording_device.h"

namespace polydiv {
namespace {

TEST(GraphicsDeviceTest, WithoutAChosenDeviceThereIsNoGraphics) {
  std::int16_t driver = kDetect;
  std::int16_t mode = 0;
  Graphics().InitGraph(driver, mode, "");
  EXPECT_NE(Graphics().GraphResult(), kGraphicsOk);
}

TEST(GraphicsDeviceTest, TheChosenDeviceGetsEveryCall) {
  RecordingDevice device;
  UseGraphicsDevice(&device);
  Graphics().SetColor(2);
  ShowPicture("ar1");
  // Lets go of the local device before it is destroyed; the SetColor(3) after this must not appear
  // in its record.
  UseGraphicsDevice(nullptr);
  Graphics().SetColor(3);
  EXPECT_EQ(device.calls(), (std::vector<std::string>{"SetColor(2)", "ShowPicture(\"ar1\")"}));
  std::int16_t driver = kDetect;
  std::int16_t mode = 0;
  Graphics().InitGraph(driver, mode, "");
  EXPECT_NE(Graphics().GraphResult(), kGraphicsOk);
}

}  // namespace
}  // namespace polydiv
