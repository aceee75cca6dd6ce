/*
 * Checks what graphics show: their effective colour under nested groups, the part of an image left
 * by its fill and aspect settings, each raw image's own material, and the registered names and
 * instantiated copies. The tests build elements under the fixture's canvas, change them through
 * setters or plain field writes, and read the derived values straight back without stepping a
 * frame. Expected screen positions rest on a canvas of 1080 × 1920 units at one pixel per unit,
 * centred at (540, 960).
 */
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "engine/core/reflection/EnumNames.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/tests/UiFixture.h"

namespace Engine::Testing {
namespace {

class UiGraphicTest : public UiFixture {
protected:
    // Base classes are constructed before members, so MakeCanvas() runs on a finished UiFixture.
    Canvas& canvas = MakeCanvas();
};

TEST_F(UiGraphicTest, GroupOpacityMultipliesThroughNesting) {
    UiElement& outer = MakeElement("Outer", canvas, {});
    UiElement& inner = MakeElement("Inner", outer, {});
    Image& image = MakeImage("Image", inner, {});
    image.color = {1.0f, 0.5f, 0.25f, 0.5f};
    UiGroup& outerGroup = outer.Object().AddComponent<UiGroup>();
    UiGroup& innerGroup = inner.Object().AddComponent<UiGroup>();
    outerGroup.SetOpacity(0.5f);
    innerGroup.SetOpacity(0.4f);

    // The enabled groups above the image multiply: 0.5 * 0.4 = 0.2. The image's own alpha of 0.5
    // then brings the drawn alpha to 0.1.
    EXPECT_FLOAT_EQ(image.EffectiveOpacity(), 0.2f);
    EXPECT_FLOAT_EQ(image.EffectiveColor().a, 0.1f);
    EXPECT_FLOAT_EQ(image.EffectiveColor().g, 0.5f);  // opacity leaves the colour alone
    // A disabled group drops out of the product, which leaves the outer group's 0.5.
    innerGroup.SetEnabled(false);
    EXPECT_FLOAT_EQ(image.EffectiveOpacity(), 0.5f);

    outerGroup.SetOpacity(1.5f);
    EXPECT_FLOAT_EQ(outerGroup.Opacity(), 1.0f);
    outerGroup.SetOpacity(-1.0f);
    // The opacity of -1 was clamped to 0. Unclamped, it would give an alpha of -0.5, since the
    // inner group is still disabled and the image's own alpha is 0.5.
    EXPECT_FLOAT_EQ(image.EffectiveColor().a, 0.0f);
}

TEST_F(UiGraphicTest, FillAmountsClampAndShapeTheVisiblePart) {
    Image& bar = MakeImage("Bar", canvas, {}, {200, 100});
    // NaN needs its own row: it compares false with both bounds, so an ordinary clamp would let it
    // through. Here it must end as 0.
    for (const auto& [given, kept] : {std::pair{-0.5f, 0.0f}, std::pair{0.25f, 0.25f}, std::pair{1.5f, 1.0f},
                                      std::pair{std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        bar.SetFillAmount(given);
        EXPECT_FLOAT_EQ(bar.FillAmount(), kept) << "set to " << given;
    }
    // The same through a call by name, as action lists and animation events make it.
    bar.Object().CallByName("SetFillAmount", 3.0f);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 1.0f);

    bar.SetFillAmount(0.25f);
    EXPECT_EQ(bar.VisibleFraction(), (Rect{0, 0, 1, 1}));  // a simple image ignores the fill
    // VisibleFraction is in parts of the whole rectangle, as x, y, width, height with y upwards.
    // Filling from the left with 0.25 keeps the first quarter of the width; from the right, the
    // kept quarter starts at 1 - 0.25 = 0.75.
    bar.imageType = ImageType::Filled;
    EXPECT_EQ(bar.VisibleFraction(), (Rect{0, 0, 0.25f, 1}));
    bar.fillOrigin = FillOrigin::Right;
    EXPECT_EQ(bar.VisibleFraction(), (Rect{0.75f, 0, 0.25f, 1}));
    bar.fillMethod = FillMethod::Vertical;
    bar.fillOrigin = FillOrigin::Top;
    EXPECT_EQ(bar.VisibleFraction(), (Rect{0, 0.75f, 1, 0.25f}));
    // The bar is 200 x 100 around (540, 960), so it spans 440 to 640 across and 910 to 1010 up.
    // The top quarter begins at 910 + 0.75 * 100 = 985. Corner 0 is the lower left one and corner
    // 2 the upper right one.
    const auto corners = bar.VisibleScreenCorners();
    EXPECT_EQ(corners[0], (Vector2{440.0f, 985.0f}));
    EXPECT_EQ(corners[2], (Vector2{640.0f, 1010.0f}));
}

TEST_F(UiGraphicTest, PreserveAspectFitsTheSpriteAtThePivot) {
    Image& image = MakeImage("Picture", canvas, {}, {200, 100});
    image.sprite = std::make_shared<Sprite>(Texture::Solid(4, 4, Color::White()), Rect{0, 0, 4, 4});
    EXPECT_EQ(image.DrawLocalRect(), (Rect{-100, -50, 200, 100}));
    // A square sprite in a 200 x 100 rectangle is limited by the height and becomes 100 x 100. The
    // 100 units of width left over are split by the pivot: at 0.5, half goes to each side, so x is
    // -100 + 50 = -50.
    image.preserveAspect = true;
    EXPECT_EQ(image.DrawLocalRect(), (Rect{-50, -50, 100, 100}));
    // With the pivot on the left edge the local rectangle starts at x = 0, and all the spare width
    // falls on the right of the sprite.
    image.Element().SetPivot({0, 0.5f});
    EXPECT_EQ(image.DrawLocalRect(), (Rect{0, -50, 100, 100}));
}

TEST_F(UiGraphicTest, ImagesAndLabelsAreTintableAndLabelsHoldAnyUtf8Text) {
    Image& image = MakeImage("Image", canvas, {});
    TextLabel& label = MakeElement("Label", canvas, {}).Object().AddComponent<TextLabel>();
    // The casts give the braced list one element type; an Image* and a TextLabel* alone would not
    // agree on one.
    for (Tintable* tintable : {static_cast<Tintable*>(&image), static_cast<Tintable*>(&label)}) {
        tintable->SetTint({1, 0, 0, 0.5f});
        EXPECT_EQ(tintable->GetTint(), (Color{1, 0, 0, 0.5f}));
    }
    // No group stands above the label, so its effective colour is the tint unchanged, alpha
    // included.
    EXPECT_EQ(label.EffectiveColor(), (Color{1, 0, 0, 0.5f}));
    label.Object().CallByName("SetText", std::string("レベル 12 · 关卡"));
    EXPECT_EQ(label.Text(), "レベル 12 · 关卡");
}

TEST_F(UiGraphicTest, EachRawImageShowsItsTextureThroughItsOwnMaterial) {
    auto shared = std::make_shared<Material>();
    UiElement& first = MakeElement("First", canvas, {});
    UiElement& second = MakeElement("Second", canvas, {});
    // Configured the way scene data does it: the fields are set before the component is created.
    RawImage* images[2] = {};
    for (int i = 0; i < 2; ++i) {
        SceneObject& holder = world.CreateObject("Holder", &(i == 0 ? first : second).GetTransform());
        // While the holder is inactive the component can be filled in first; activating it
        // afterwards is what makes the image take its own material in place of the assigned one.
        holder.SetActive(false);
        images[i] = &holder.AddComponent<RawImage>();
        images[i]->material = shared;
        holder.SetActive(true);
    }
    EXPECT_NE(images[0]->material, shared);
    EXPECT_NE(images[0]->material, images[1]->material);

    // A write through one image's material must reach neither the other image, which still reports
    // the plain 1, 1, 0, 0, nor the shared material both were given.
    images[0]->GetMaterial().SetVector(Material::kTextureScaleOffset, {0.25f, 0.5f, 0.75f, 0.0f});
    EXPECT_EQ(images[0]->TextureScaleOffset(), (Vector4{0.25f, 0.5f, 0.75f, 0.0f}));
    EXPECT_EQ(images[1]->TextureScaleOffset(), (Vector4{1, 1, 0, 0}));
    EXPECT_FALSE(shared->HasVector(Material::kTextureScaleOffset));

    const auto sheet = Texture::Solid(8, 8, Color::White());
    // This image has had no texture set on the component so far, so ShownTexture answers with the
    // material's main texture. After SetTexture it answers with the component's texture.
    images[1]->GetMaterial().SetMainTexture(sheet);
    EXPECT_EQ(images[1]->ShownTexture(), sheet);
    const auto own = Texture::Solid(2, 2, Color::Black());
    images[1]->SetTexture(own);
    EXPECT_EQ(images[1]->ShownTexture(), own);
}

TEST_F(UiGraphicTest, ComponentsAreRegisteredForSceneData) {
    struct Case {
        const char* type;
        const char* base;
        std::vector<const char*> fields;
        std::vector<const char*> methods;
    };
    // A row names what must be found, not all there is, so extra fields or methods do not fail the
    // test. A null base means that the base is not checked. Renaming a listed member means
    // changing its string here as well.
    const Case cases[] = {
        {"UiElement",
         nullptr,
         {"anchorMin", "anchorMax", "anchoredPosition", "sizeDelta", "pivot"},
         {"SetAnchoredPosition", "SetSizeDelta"}},
        {"Canvas", nullptr, {"referenceResolution", "scaleMode", "sortOrder", "overrideSorting"}, {}},
        {"Image",
         "Graphic",
         {"color", "pointerTarget", "sprite", "imageType", "fillMethod", "fillOrigin", "fillAmount",
          "fillClockwise", "preserveAspect"},
         {"SetFillAmount", "SetColor"}},
        {"RawImage", "Graphic", {"color", "pointerTarget", "texture", "material"}, {"SetColor"}},
        {"TextLabel", "Graphic", {"text", "fontSize", "alignment", "pointerTarget"}, {"SetText"}},
        {"UiGroup",
         nullptr,
         {"opacity", "interactable", "receivesPointer"},
         {"SetOpacity", "SetInteractable", "SetReceivesPointer"}},
        {"Selectable",
         nullptr,
         {"interactable", "targetGraphic", "normalColor", "highlightedColor", "pressedColor", "selectedColor",
          "disabledColor"},
         {"SetInteractable", "Select"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const TypeInfo* info = TypeRegistry::Instance().Find(c.type);
        // Fatal, because info is dereferenced right below; a missing type therefore ends the whole
        // test and not just its row.
        ASSERT_NE(info, nullptr);
        EXPECT_FALSE(info->IsAbstract());
        if (c.base != nullptr) {
            ASSERT_NE(info->Base(), nullptr);
            EXPECT_EQ(info->Base()->Name(), c.base);
        }
        for (const char* field : c.fields) {
            EXPECT_NE(info->FindField(field), nullptr) << field;
        }
        for (const char* method : c.methods) {
            EXPECT_NE(info->FindMethod(method), nullptr) << method;
        }
    }
    // Enum values are looked up by name in both directions, text to value and value to text, so
    // the spelling of the enumerators matters too.
    EXPECT_EQ(EnumNames<CanvasScaleMode>::Parse("MatchHeight"), CanvasScaleMode::MatchHeight);
    EXPECT_EQ(EnumNames<FillMethod>::Name(FillMethod::Radial), "Radial");
    EXPECT_EQ(EnumNames<FillOrigin>::Parse("Top"), FillOrigin::Top);
    EXPECT_EQ(EnumNames<ImageType>::Parse("Filled"), ImageType::Filled);
    EXPECT_EQ(EnumNames<TextAlignment>::Name(TextAlignment::LowerRight), "LowerRight");
}

TEST_F(UiGraphicTest, AnInstantiatedControlTargetsItsOwnCopy) {
    UiElement& button = MakeElement("Button", canvas, {.position = {100, 0}});
    UiElement& label = MakeElement("Label", button, {});
    TextLabel& text = label.Object().AddComponent<TextLabel>();
    Selectable& selectable = button.Object().AddComponent<Selectable>();
    // The target lies inside the subtree that is instantiated below, on the button's child. That
    // is the case where the reference has to be redirected to the copy.
    selectable.targetGraphic = &text;
    Image& fill = button.Object().AddComponent<Image>();
    fill.SetFillAmount(0.5f);

    SceneObject& copy = world.Instantiate(button.Object(), &canvas.GetTransform());
    const auto* copied = copy.GetComponent<Selectable>();
    ASSERT_NE(copied, nullptr);
    // A reference copied as it stands would still point at the original's label, and the copy
    // would then tint the wrong control.
    EXPECT_EQ(copied->targetGraphic.Get(), copy.GetTransform().Child(0)->Object().GetComponent<TextLabel>());
    EXPECT_FLOAT_EQ(copy.GetComponent<Image>()->FillAmount(), 0.5f);
    // Both buttons hang under the same canvas with the same anchors and offset, so their
    // rectangles coincide.
    ExpectRect(copy.GetComponent<UiElement>()->CanvasRect(), button.CanvasRect());
}

}  // namespace
}  // namespace Engine::Testing
