#include <gtest/gtest.h>

#include <cstdlib>

#include "golden_files.h"
#include "graph/plot_engine.h"
#include "graph_test_support.h"
#include "platform/pc/render.h"
#include "platform/picture/png_writer.h"
#include "png_reference.h"

namespace curvarium {
namespace {

using testing::GraphBench;
using testing::GraphSetup;

struct ShotCase {
    const char* name;
    Adapter adapter;
    const char* letter;
    int width, height;
};

class GraphShot : public ::testing::TestWithParam<ShotCase> {};

// The same four functions in every mode, over the finished graph with the study-menu line:
// the curve colours, a break (1/X at column 320), clipping at the band, the palette of the
// 320x200 mode and the 40-column status row. CURVARIUM_UPDATE_GOLDEN=1 rewrites the
// reference images (golden_files.h).
TEST_P(GraphShot, MatchesTheReferenceImage) {
    const ShotCase& c = GetParam();
    GraphBench b("M", GraphSetup{c.adapter, c.letter});
    b.SetFunction(7, "X^2-2");
    b.SetFunction(8, "SEN(X)/X");
    b.SetFunction(10, "1/X");
    b.SetFunction(11, "5*(X-2*SEN(X))");
    ASSERT_TRUE(b.Run([&] { StartPlot(b.program); }));
    const RgbImage shot = RenderScreen(b.pc, true);
    ASSERT_EQ(shot.width, c.width);
    ASSERT_EQ(shot.height, c.height);

    const std::string path = std::string(CURVARIUM_TEST_DATA) + "/graph_" + c.name + ".png";
    if (testing::UpdatingGoldenFiles()) {
        ASSERT_TRUE(WritePng(path, shot));
        testing::NoteGoldenFileRewritten(path);
    }
    const auto reference = testing::ReadReferencePng(path);
    ASSERT_TRUE(reference) << "cannot read " << path;
    ASSERT_EQ(reference->width, shot.width);
    ASSERT_EQ(reference->height, shot.height);
    int differences = 0;
    for (std::size_t i = 0; i < shot.pixels.size(); ++i)
        differences += shot.pixels[i] != reference->pixels[i];
    EXPECT_EQ(differences, 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Modes, GraphShot,
                         ::testing::Values(ShotCase{"vga", Adapter::Vga, "", 640, 480},
                                           ShotCase{"ega", Adapter::Ega, "", 640, 350},
                                           ShotCase{"cga320", Adapter::Cga, "", 320, 200},
                                           ShotCase{"cga640", Adapter::Cga, "2", 640, 200}),
                         [](const ::testing::TestParamInfo<ShotCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace curvarium
