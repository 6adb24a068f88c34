#pragma once
// The headless scene with the unit initialized, so that form pixels can be compared with what
// the imaging library computes.

#include "Channels/RGBCanvas.h"
#include "Support/ChannelBuilders.h"
#include "Support/HeadlessScene.h"
#include "Support/Screens.h"
#include "Tavrel/Tavrel.h"

#include <cstring>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <vector>

namespace LayerFixture {

using namespace Platform;
using namespace Tavrel;

using TestSupport::FilledChannel;
using TestSupport::GoodScreen;
using TestSupport::MakeChannel;

class LayerTest : public ::testing::Test, public TestSupport::THeadlessScene {
protected:
  LayerTest() : THeadlessScene({0, 0, 200, 150}, GoodScreen()) {}
  // The layers go while the unit is still initialized.
  ~LayerTest() override { Form.reset(); }

  TUnitScope Unit;
};

} // namespace LayerFixture
