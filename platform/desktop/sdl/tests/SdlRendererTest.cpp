// The SDL renderer drawing test worlds into memory, checked pixel by pixel.
//
// Sections:
//   fixture            colours, two- and four-coloured textures, a world drawn on a 540 x 960 surface
//   sprites and lines  sprites' texture, tint, flips, rotation (quarter turns both ways), scale and order;
//                      lines' width and colour
//   ui images          image fills cut in strips and sectors; raw images' scale and offset; group fading
//   labels             text in any script aligned in its rectangle; the cache of rendered texts
//   textures           uploaded once, freed with their asset
//   letterboxing       bars around a game that keeps its aspect ratio

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiGroup.h"
#include "platform/desktop/sdl/FontFinder.h"
#include "platform/desktop/sdl/SdlLibrary.h"
#include "platform/desktop/sdl/SdlRenderer.h"
#include "platform/desktop/sdl/SdlVideo.h"

namespace Desktop {
namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

// ---- fixture ----

constexpr Color kBackground{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Within a step of rounding of the colour.
::testing::AssertionResult Is(const Rgb& actual, Color expected, int tolerance = 3) {
    const auto near = [tolerance](int value, float wanted) {
        return std::abs(value - static_cast<int>(std::lround(wanted * 255.0f))) <= tolerance;
    };
    if (near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "pixel " << actual << " is not (" << expected.r * 255 << ", "
                                         << expected.g * 255 << ", " << expected.b * 255 << ")";
}

// A texture of two halves side by side.
std::shared_ptr<Engine::Texture> Halves(int width, int height, Color left, Color right) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color c = x < width / 2 ? left : right;
            for (const float channel : {c.r, c.g, c.b, c.a}) {
                pixels.push_back(static_cast<std::uint8_t>(channel * 255.0f));
            }
        }
    }
    return std::make_shared<Engine::Texture>(width, height, std::move(pixels));
}

// A texture of four quarters, listed from the top-left corner across and down.
std::shared_ptr<Engine::Texture> Quarters(int side, const std::array<Color, 4>& quarters) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const Color c = quarters[(y < side / 2 ? 0 : 2) + (x < side / 2 ? 0 : 1)];
            for (const float channel : {c.r, c.g, c.b, c.a}) {
                pixels.push_back(static_cast<std::uint8_t>(channel * 255.0f));
            }
        }
    }
    return std::make_shared<Engine::Texture>(side, side, std::move(pixels));
}

// The SDL renderer drawing a test world on a surface in memory: 540 x 960 pixels, the camera
// at the origin showing 100 pixels per world unit, a root canvas at half scale (1080 x 1920).
class SdlRendererTest : public ::testing::Test {
protected:
    explicit SdlRendererTest(int width = 540, int height = 960) {
        video = SdlVideo::OpenSurface(SdlLibrary::Start(), width, height);
        auto owned = std::make_unique<SdlRenderer>(
            world, video,
            FontFinder::Chain(FontFinder::GameFolders(Engine::Testing::TestWorld::ContentFolder()),
                              FontFinder::SystemFolders()));
        renderer = owned.get();
        Engine::RenderSystem::Of(world).SetRenderer(std::move(owned));
        Engine::Input::Of(world).SetScreenSize(renderer->UpdateLayout().ScreenSize());
        Engine::SceneObject& eye = world.CreateObject("Camera");
        eye.SetTag("MainCamera");
        camera = &eye.AddComponent<Engine::Camera>();
        camera->halfHeight = 4.8f;
        camera->background = kBackground;
    }

    Engine::SpriteRenderer& AddSprite(const std::string& name, std::shared_ptr<const Engine::Sprite> sprite,
                                      Vector3 position) {
        Engine::SceneObject& object = world.CreateObject(name);
        object.GetTransform().SetPosition(position);
        auto& drawn = object.AddComponent<Engine::SpriteRenderer>();
        drawn.sprite = std::move(sprite);
        return drawn;
    }

    Engine::Canvas& Canvas() {
        if (canvas == nullptr) {
            canvas = &world.CreateObject("Canvas").AddComponent<Engine::Canvas>();
        }
        return *canvas;
    }

    // An element centred at `position` canvas units from the canvas's centre.
    template <class T>
    T& AddUi(const std::string& name, Vector2 position, Vector2 size, Engine::SceneObject* parent = nullptr) {
        Engine::SceneObject& object =
            world.CreateObject(name, &(parent != nullptr ? *parent : Canvas().Object()).GetTransform());
        auto& element = object.AddComponent<Engine::UiElement>();
        element.anchoredPosition = position;
        element.sizeDelta = size;
        return object.AddComponent<T>();
    }

    // Draws a frame and keeps its pixels.
    void Draw() {
        test.Step();
        renderer->Draw(Engine::RenderSystem::Of(world).BuildDrawList());
        pixels = video->ReadPixels();
        ASSERT_NE(pixels, nullptr);
        // PP_TEST_DUMP=folder keeps each frame there as a PNG, to look at.
        if (const char* dump = std::getenv("PP_TEST_DUMP")) {
            renderer->SavePng(std::string(dump) + "/" +
                              ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
        }
    }

    // The pixel x across and y up from the output's bottom-left corner.
    Rgb At(int x, int y) const {
        const auto* row =
            static_cast<const std::uint8_t*>(pixels->pixels) + (pixels->h - 1 - y) * pixels->pitch;
        const std::uint8_t* p = row + x * 4;
        return {p[0], p[1], p[2]};
    }

    // The leftmost and rightmost columns in the box that hold a pixel brighter than the background.
    std::pair<int, int> InkColumns(int left, int bottom, int width, int height) const {
        int first = -1;
        int last = -1;
        for (int x = left; x < left + width; ++x) {
            for (int y = bottom; y < bottom + height; ++y) {
                const Rgb c = At(x, y);
                if (c.r + c.g + c.b > 150) {
                    first = first < 0 ? x : first;
                    last = x;
                }
            }
        }
        return {first, last};
    }

    Engine::Testing::TestWorld test;
    Engine::World& world = test.GetWorld();
    std::shared_ptr<SdlVideo> video;
    SdlRenderer* renderer = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::Canvas* canvas = nullptr;
    SdlSurfacePtr pixels;
};

// ---- sprites and lines ----

TEST_F(SdlRendererTest, SpritesShowTheirTextureTintFlipRotationScaleAndRectangleInDrawOrder) {
    // 20 x 10 pixels at 10 per unit: 2 x 1 units, 200 x 100 pixels on the screen.
    const auto halves = Halves(20, 10, kRed, kBlue);
    const auto whole = Engine::Sprite::FromTexture(halves, 10.0f);
    AddSprite("Plain", whole, {-1.5f, 3.0f, 0.0f});
    AddSprite("Flipped", whole, {1.5f, 3.0f, 0.0f}).flipX = true;
    AddSprite("Turned", whole, {-1.5f, 0.0f, 0.0f}).GetTransform().SetRotation(90.0f);
    // The right half of the texture only (pixel rectangles count from the bottom-left).
    AddSprite(
        "Cut",
        std::make_shared<Engine::Sprite>(halves, Engine::Rect{10, 0, 10, 10}, Vector2{0.5f, 0.5f}, 10.0f),
        {1.5f, 0.0f, 0.0f});
    auto white = Engine::Sprite::FromTexture(Engine::Texture::Solid(10, 10, Color::White()), 10.0f);
    AddSprite("Tinted", white, {-1.5f, -3.0f, 0.0f}).color = {0.2f, 0.6f, 0.8f, 1.0f};
    Engine::SpriteRenderer& big = AddSprite("Big", white, {1.5f, -3.0f, 0.0f});
    big.GetTransform().SetLocalScale({1.5f, 1.5f, 1.0f});
    big.sortingOrder = 1;
    big.color = kGreen;
    AddSprite("Under", white, {1.5f, -3.0f, 0.0f}).color = kRed;  // later, but a lower order
    Draw();

    // Centres on the screen: x = 270 + 100 wx, y = 480 + 100 wy.
    EXPECT_TRUE(Is(At(70, 780), kRed));
    EXPECT_TRUE(Is(At(170, 780), kBlue));
    EXPECT_TRUE(Is(At(370, 780), kBlue));  // flipped: blue on the left
    EXPECT_TRUE(Is(At(470, 780), kRed));
    EXPECT_TRUE(Is(At(120, 430), kRed));  // a quarter turn counter-clockwise: red at the bottom
    EXPECT_TRUE(Is(At(120, 530), kBlue));
    EXPECT_TRUE(Is(At(170, 780 + 60), kBackground));
    EXPECT_TRUE(Is(At(420, 480), kBlue));  // the cut half, 100 x 100 pixels
    EXPECT_TRUE(Is(At(420 - 60, 480), kBackground));
    EXPECT_TRUE(Is(At(120, 180), {0.2f, 0.6f, 0.8f, 1.0f}));
    EXPECT_TRUE(Is(At(420, 180), kGreen));       // the higher sorting order on top
    EXPECT_TRUE(Is(At(420 + 70, 180), kGreen));  // 150 pixels wide once scaled
    EXPECT_TRUE(Is(At(420 + 80, 180), kBackground));
}

TEST_F(SdlRendererTest, AQuarterTurnEitherWayTurnsThePictureRatherThanMirroringIt) {
    // 2 x 2 units: 200 x 200 pixels, each quarter 100 x 100.
    const Color white = Color::White();
    const auto quarters = Engine::Sprite::FromTexture(Quarters(20, {kRed, kGreen, kBlue, white}), 10.0f);
    AddSprite("Upright", quarters, {0.0f, 3.0f, 0.0f});
    AddSprite("Left", quarters, {-1.5f, 0.0f, 0.0f}).GetTransform().SetRotation(90.0f);
    AddSprite("Right", quarters, {1.5f, 0.0f, 0.0f}).GetTransform().SetRotation(-90.0f);
    Draw();

    // Each sprite's quarters, top-left, top-right, bottom-left, bottom-right on the screen.
    const struct {
        const char* name;
        int x;
        int y;
        std::array<Color, 4> seen;
    } cases[] = {
        {"upright", 270, 780, {kRed, kGreen, kBlue, white}},
        {"counter-clockwise", 120, 480, {kGreen, white, kRed, kBlue}},
        {"clockwise", 420, 480, {kBlue, kRed, white, kGreen}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Is(At(c.x - 50, c.y + 50), c.seen[0])) << c.name << " top-left";
        EXPECT_TRUE(Is(At(c.x + 50, c.y + 50), c.seen[1])) << c.name << " top-right";
        EXPECT_TRUE(Is(At(c.x - 50, c.y - 50), c.seen[2])) << c.name << " bottom-left";
        EXPECT_TRUE(Is(At(c.x + 50, c.y - 50), c.seen[3])) << c.name << " bottom-right";
    }
}

TEST_F(SdlRendererTest, LinesAreThickStripsWhoseWidthAndColourRunFromStartToEnd) {
    auto& line = world.CreateObject("Line").AddComponent<Engine::LineRenderer>();
    line.points = {{-2.0f, -2.0f, 0.0f}, {2.0f, -2.0f, 0.0f}};
    line.startWidth = 0.1f;  // 10 pixels
    line.endWidth = 0.5f;    // 50 pixels
    line.startColor = kRed;
    line.endColor = kBlue;
    Draw();

    // From x = 70 to 470 at y = 280.
    EXPECT_TRUE(Is(At(72, 280 + 3), {0.99f, 0.0f, 0.01f, 1.0f}, 6));
    EXPECT_TRUE(Is(At(72, 280 + 8), kBackground));
    EXPECT_TRUE(Is(At(270, 280 + 13), {0.5f, 0.0f, 0.5f, 1.0f}, 6));  // halfway: 30 wide, half blue
    EXPECT_TRUE(Is(At(270, 280 + 18), kBackground));
    EXPECT_TRUE(Is(At(467, 280 + 22), {0.01f, 0.0f, 0.99f, 1.0f}, 6));
}

// ---- ui images ----

TEST_F(SdlRendererTest, ImageFillsCutHorizontalAndVerticalStripsExactlyAndRadialSectors) {
    // Canvas units are half pixels: 400 x 200 units are 200 x 100 pixels.
    auto& across = AddUi<Engine::Image>("Across", {0, 600}, {400, 200});
    across.imageType = Engine::ImageType::Filled;
    across.SetFillAmount(0.25f);
    across.color = kGreen;
    auto& down = AddUi<Engine::Image>("Down", {0, 0}, {400, 200});
    down.imageType = Engine::ImageType::Filled;
    down.fillMethod = Engine::FillMethod::Vertical;
    down.fillOrigin = Engine::FillOrigin::Top;
    down.SetFillAmount(0.3f);
    down.color = kRed;
    auto& round = AddUi<Engine::Image>("Round", {0, -600}, {400, 400});
    round.imageType = Engine::ImageType::Filled;
    round.fillMethod = Engine::FillMethod::Radial;
    round.fillOrigin = Engine::FillOrigin::Top;
    round.SetFillAmount(0.25f);
    round.color = kBlue;
    Draw();

    // "Across" spans x 170..370 and y 730..830 on the screen: filled up to x = 220.
    EXPECT_TRUE(Is(At(219, 780), kGreen));
    EXPECT_TRUE(Is(At(221, 780), kBackground));
    EXPECT_TRUE(Is(At(171, 731), kGreen));
    // "Down" spans y 430..530: the top 30 pixels.
    EXPECT_TRUE(Is(At(270, 501), kRed));
    EXPECT_TRUE(Is(At(270, 499), kBackground));
    // "Round" spans 170..370 x 80..280: clockwise from the top, a quarter is the upper right.
    EXPECT_TRUE(Is(At(320, 230), kBlue));
    EXPECT_TRUE(Is(At(220, 230), kBackground));
    EXPECT_TRUE(Is(At(320, 130), kBackground));
    round.SetFillAmount(0.75f);
    Draw();
    EXPECT_TRUE(Is(At(320, 130), kBlue));
    EXPECT_TRUE(Is(At(220, 130), kBlue));
    EXPECT_TRUE(Is(At(220, 230), kBackground));
}

TEST_F(SdlRendererTest, RawImagesApplyTheirTextureScaleAndOffsetAndGroupsFadeWhatIsUnderThem) {
    auto& shifted = AddUi<Engine::RawImage>("Shifted", {0, 600}, {400, 200});
    shifted.texture = Halves(32, 16, kRed, kGreen);
    shifted.GetMaterial().SetVector(Engine::Material::kTextureScaleOffset, {1, 1, 0.5f, 0});
    auto& repeated = AddUi<Engine::RawImage>("Repeated", {0, 0}, {400, 200});
    repeated.texture = shifted.texture;
    repeated.GetMaterial().SetVector(Engine::Material::kTextureScaleOffset, {2, 1, 0, 0});
    auto& faded = AddUi<Engine::Image>("Faded", {0, -600}, {400, 200});
    faded.Object().AddComponent<Engine::UiGroup>().SetOpacity(0.5f);
    Draw();

    // "Shifted" spans 170..370: offset by half a copy, green comes first.
    EXPECT_TRUE(Is(At(220, 780), kGreen));
    EXPECT_TRUE(Is(At(320, 780), kRed));
    // "Repeated" shows the texture twice: red, green, red, green.
    EXPECT_TRUE(Is(At(195, 480), kRed));
    EXPECT_TRUE(Is(At(245, 480), kGreen));
    EXPECT_TRUE(Is(At(295, 480), kRed));
    EXPECT_TRUE(Is(At(345, 480), kGreen));
    EXPECT_TRUE(Is(At(270, 180), {0.5f, 0.5f, 0.5f, 1.0f}));  // white at half opacity on black
}

// ---- labels ----

TEST_F(SdlRendererTest, LabelsDrawTheirTextInAnyScriptAlignedInTheirRectangle) {
    ASSERT_TRUE(renderer->Fonts().Available()) << "no font: install fonts-noto-cjk";
    const std::vector<std::string> texts{"Hello!", "¡Hola!", "こんにちは", "你好"};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        auto& label = AddUi<Engine::TextLabel>("Label " + std::to_string(i),
                                               {0, 700.0f - 300.0f * static_cast<float>(i)}, {800, 160});
        label.text = texts[i];
        label.fontSize = 80;  // 40 pixels
        label.alignment = i % 2 == 0 ? Engine::TextAlignment::MiddleLeft : Engine::TextAlignment::MiddleRight;
    }
    Draw();

    // Each label spans x 70..470 and 80 pixels around y = 480 + (350 - 150 i).
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const int bottom = 480 + 350 - 150 * static_cast<int>(i) - 40;
        const auto [first, last] = InkColumns(60, bottom, 420, 80);
        ASSERT_GE(first, 0) << texts[i] << " left no ink";
        if (i % 2 == 0) {
            EXPECT_LT(first, 70 + 12) << texts[i] << " is not at the left";
            EXPECT_LT(last, 400) << texts[i];
        } else {
            EXPECT_GT(last, 470 - 12) << texts[i] << " is not at the right";
            EXPECT_GT(first, 140) << texts[i];
        }
        EXPECT_GE(first, 70) << texts[i] << " spills out of its rectangle";
        EXPECT_LE(last, 470) << texts[i] << " spills out of its rectangle";
    }
    // Drawn again unchanged, nothing is rendered anew; texts not drawn for a while are let go.
    const std::size_t renders = renderer->Texts().Renders();
    Draw();
    EXPECT_EQ(renderer->Texts().Renders(), renders);
    EXPECT_EQ(renderer->Texts().Count(), texts.size());
    world.FindObject("Label 0")->SetActive(false);
    for (std::uint64_t frame = 0; frame <= TextCache::kKeepFrames; ++frame) {
        renderer->Draw(Engine::RenderSystem::Of(world).BuildDrawList());
    }
    EXPECT_EQ(renderer->Texts().Count(), texts.size() - 1);
}

// ---- textures ----

TEST_F(SdlRendererTest, TexturesAreUploadedOnceAndFreedWithTheirAsset) {
    auto texture = Engine::Texture::Solid(4, 4, kGreen);
    Engine::SpriteRenderer& drawn = AddSprite("Sprite", Engine::Sprite::FromTexture(texture, 4.0f), {});
    auto& image = AddUi<Engine::RawImage>("Raw", {0, 600}, {100, 100});
    image.texture = texture;
    Draw();
    Draw();
    EXPECT_EQ(renderer->Textures().Uploads(), 1u);
    EXPECT_EQ(renderer->Textures().Count(), 1u);

    world.Destroy(drawn.Object());
    world.Destroy(image.Object());
    test.Step();
    texture.reset();
    EXPECT_EQ(renderer->Textures().Count(), 0u);
}

// ---- letterboxing ----

class SdlRendererLetterboxTest : public SdlRendererTest {
protected:
    SdlRendererLetterboxTest() : SdlRendererTest(1000, 960) {}
};

TEST_F(SdlRendererLetterboxTest, TheGameKeepsItsAspectRatioBetweenBars) {
    camera->background = {0.2f, 0.4f, 0.6f, 1.0f};
    auto& corner = AddUi<Engine::Image>("Corner", {}, {100, 100});
    corner.Element().anchorMin = corner.Element().anchorMax = {1, 1};  // the canvas's top-right
    corner.Element().pivot = {1, 1};
    corner.color = kRed;
    Draw();

    EXPECT_EQ(renderer->Layout().Viewport(), (PixelRect{230, 0, 540, 960}));
    EXPECT_TRUE(Is(At(100, 480), SdlRenderer::kBarColor));
    EXPECT_TRUE(Is(At(900, 480), SdlRenderer::kBarColor));
    EXPECT_TRUE(Is(At(500, 480), {0.2f, 0.4f, 0.6f, 1.0f}));
    EXPECT_TRUE(Is(At(230 + 540 - 10, 950), kRed));  // the UI follows the game's screen
    EXPECT_TRUE(Is(At(230 + 540 + 10, 950), SdlRenderer::kBarColor));
}

}  // namespace
}  // namespace Desktop
