/*
 * Checks that the picture names used by the collection lead to drawn pictures, first by their
 * description, then by their pixels and last in a rendered window. The fixture tests take names
 * from the collection service, while the MemonPictureNames tests pass names to MemonPictures
 * directly. The window test places two sprites, draws them with an OffscreenRenderer and compares
 * a pixel of each with the described colour. The tests are compiled only when NK_HAVE_RENDER is
 * set.
 */
#include <gtest/gtest.h>

#include "collection_support.h"

#if NK_HAVE_RENDER
#include <array>
#include <cstdlib>
#include <set>

#include "engine/core/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/IUIFactoryService.h"
#include "render/MemonPictures.h"
#include "render/OffscreenRenderer.h"
#endif

namespace nk {
namespace {

#if NK_HAVE_RENDER

using CollectionPictures = CollectionTest;

// Every picture path the collection hands out has a drawn picture, and the pictures of one tier
// are told apart by their creature or number while the tiers differ in colour.
TEST_F(CollectionPictures, EveryPicturePathOfTheCollectionIsDrawnAndDistinct) {
    // Tiers 100 to 102 are the packs of nine; the counts are the highest picture number of each
    // tier.
    struct TierCount {
        int tier, count;
    } tiers[] = {{1, 100}, {2, 59}, {100, 9}, {101, 9}, {102, 9}};
    std::set<std::string> creaturesAndNumbers;
    int pictures = 0;
    for (const auto& [tier, count] : tiers) {
        std::set<std::string> glyphsOfTier;
        for (int n = 1; n <= count; ++n) {
            const std::string path = memons->GetMemonImageByNumber(n, tier);
            const auto design = MemonPictures::Describe(path);
            ASSERT_TRUE(design.has_value()) << path;
            EXPECT_EQ(design->number, n);
            EXPECT_EQ(design->label, std::to_string(n));
            glyphsOfTier.insert(design->glyph);
            // The tier is part of the key, so a creature that appears in two tiers does not count
            // as a repeat. The five tiers give 100 + 59 + 9 + 9 + 9 = 186 different keys.
            creaturesAndNumbers.insert(std::to_string(tier) + design->glyph + design->label);
            ++pictures;
        }
        // A set drops repeats, so its size reaches the count only if no two pictures of the tier
        // share a glyph.
        EXPECT_EQ(static_cast<int>(glyphsOfTier.size()), count) << "tier " << tier << ": one creature each";
        // Numbers past the count wrap to pictures that exist.
        EXPECT_TRUE(MemonPictures::Describe(memons->GetMemonImageByNumber(count + 1, tier)).has_value());
    }
    EXPECT_EQ(static_cast<int>(creaturesAndNumbers.size()), pictures);

    const auto tier1 = MemonPictures::Describe("MemonImages/Tier1/1");
    const auto tier2 = MemonPictures::Describe("MemonImages/Tier2/1");
    const auto pack = MemonPictures::Describe("MemonImages/Tier101/1");
    EXPECT_NE(tier1->glyph, tier2->glyph);
    // The tied channels compare as one colour, so a difference in a single channel is enough.
    EXPECT_NE(std::tie(tier1->red, tier1->green, tier1->blue), std::tie(tier2->red, tier2->green, tier2->blue));
    EXPECT_NE(std::tie(tier1->red, tier1->green, tier1->blue), std::tie(pack->red, pack->green, pack->blue));

    for (int tier = 1; tier <= 5; ++tier)
        EXPECT_TRUE(MemonPictures::Describe(memons->GetBottleImage(tier)).has_value()) << "bottle " << tier;
    for (TypeExtraMemon type : memons->GetCurrentExtraMemons())
        EXPECT_TRUE(MemonPictures::Describe(memons->GetBackgroundOfferImage(type)).has_value());
}

// The names sit just outside the valid ranges, such as 0 and 101 for tier 1, 60 for tier 2 and 6
// for bottles, or are malformed, or hold a number too large for a 32-bit int. Describe refuses 101
// itself, so the wrapping of numbers past the count belongs to GetMemonImageByNumber.
TEST(MemonPictureNames, OnlyThePicturePathsOfExistingPicturesAreDescribed) {
    const char* none[] = {"MemonImages/Tier1/0",   "MemonImages/Tier1/101", "MemonImages/Tier2/60",
                          "MemonImages/Tier3/1",   "MemonImages/Tier1/",    "MemonImages/Tier1/-1",
                          "MemonImages/Tier1/1x",  "MemonImages/Tier/1",    "BottleImages/0",
                          "BottleImages/6",        "BackgroundOfferImage/99", "BackgroundOfferImage/103",
                          "building_turret",       "",                      "MemonImages/Tier1/99999999999"};
    for (const char* name : none) EXPECT_FALSE(MemonPictures::Describe(name).has_value()) << name;
}

TEST(MemonPictureNames, DrawnPicturesDifferWhereTheirNamesDo) {
    MemonPictures pictures;
    // A name without a picture gives an empty buffer, which is how a caller can tell.
    EXPECT_TRUE(pictures.DrawPixels("building_turret").empty());
    // Checks on each call that the buffer has one element per pixel of the square, so the
    // comparisons below never pass on two empty results.
    auto pixels = [&](const std::string& name) {
        auto out = pictures.DrawPixels(name);
        EXPECT_EQ(out.size(), static_cast<size_t>(MemonPictures::kSize * MemonPictures::kSize)) << name;
        return out;
    };
    const auto first = pixels("MemonImages/Tier1/1");
    const auto second = pixels("MemonImages/Tier1/2");
    const auto otherTier = pixels("MemonImages/Tier2/1");
    const auto bottle = pixels("BottleImages/1");
    EXPECT_NE(first, second);
    EXPECT_NE(first, otherTier);
    EXPECT_NE(first, bottle);
    EXPECT_EQ(first, pixels("MemonImages/Tier1/1"));  // the same name draws the same picture
}

// The window draws a memon's card for its sprite name, where other names without a file get a
// plain stand-in shape.
TEST_F(CollectionPictures, TheWindowDrawsTheCardOfAMemonSprite) {
    // Screen keeps static state, so it is reset here and again at the end to keep tests apart.
    Screen::Reset();
    LoadUIRoot();
    Transform& root = Resolve<IUIFactoryService>()->GetRootTransform();
    auto place = [&](const std::string& sprite, float x) {
        auto* object = GameObject::Create(sprite, &root);
        auto& rect = object->AddComponent<RectTransform>();
        // Both anchors are the centre, so x is an offset from the middle of the 1080 wide
        // reference: -270 puts a 400 wide picture from 70 to 470, and 270 puts one from 610 to
        // 1010.
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetSizeDelta({400, 400});
        rect.SetAnchoredPosition({x, 0});
        object->AddComponent<Image>(sprite);
    };
    place(memons->GetMemonImageByNumber(16, 1), -270);
    place("no_such_picture", 270);
    Frames(2);
    OffscreenRenderer renderer(540, 960);
    ASSERT_TRUE(renderer.Ok());
    renderer.Draw();
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(renderer.ReadRgba(width, height, rgba));
    // A point of each picture at a tenth of its width, halfway up: the memon card's green there.
    auto at = [&](float referenceX, float referenceY) {
        // Scales from the 1080 by 1920 reference to the real size and flips the row. At 540 by
        // 960, the point (110, 960) becomes x 55 and y 959 - 480 = 479.
        const int x = static_cast<int>(referenceX * static_cast<float>(width) / 1080);
        const int y = height - 1 - static_cast<int>(referenceY * static_cast<float>(height) / 1920);
        // Four bytes per pixel; the alpha byte is left out of the result.
        const uint8_t* p = rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // A tenth of 400 is 40, so the points are 70 + 40 = 110 and 610 + 40 = 650.
    const auto card = at(110, 960);
    const auto standIn = at(650, 960);
    const auto look = MemonPictures::Describe("MemonImages/Tier1/16");
    auto near = [](const std::array<int, 3>& c, int r, int g, int b) {
        return std::abs(c[0] - r) < 20 && std::abs(c[1] - g) < 20 && std::abs(c[2] - b) < 20;
    };
    EXPECT_TRUE(near(card, look->red, look->green, look->blue)) << card[0] << "," << card[1] << "," << card[2];
    EXPECT_FALSE(near(standIn, look->red, look->green, look->blue));
    Screen::Reset();
}

#endif

}  // namespace
}  // namespace nk
