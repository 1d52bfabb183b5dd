/*
 * Builds the test kitchen out of plain objects and ties its parts together by names, tags and
 * numbers. A place's position number leads to a marker under "ServePositions", its tap ID selects
 * the case in the chef's Dispatch, and the components find the tap queue, the chef and the
 * customer by name or tag in their Start. Renaming or renumbering something here therefore means
 * changing the code that looks it up.
 */
#include "kitchen/prototype/PrototypeKitchen.h"

#include <string>
#include <utility>

#include "kitchen/PositionController.h"
#include "kitchen/prototype/ChefService.h"
#include "kitchen/prototype/PrototypePlaces.h"
#include "platform/UI.h"

namespace prototype {
namespace {

using engine::Object;
using engine::Vec2;
using engine::Vec3;

// Taken from the components themselves, so that the marker built here and the number queued by a
// tap cannot drift apart.
constexpr int kDropPos = DropItm::kServePosition, kStandPos = PickItem::kServePosition;
constexpr Vec2 kPlaceSize{1.2f, 1.2f};

// A tappable place: a picture and a tap area of the same size.
Object& Place(engine::World& w, std::string name, Vec3 at, std::string sprite) {
    Object& o = w.Create(std::move(name));
    o.SetPosition(at);
    auto& picture = o.Add<engine::SpriteRenderer>();
    picture.sprite = std::move(sprite);
    picture.size = kPlaceSize;
    o.Add<engine::Collider2D>().size = kPlaceSize;
    return o;
}

Object& OrderPlaceAt(engine::World& w, std::string name, Vec3 at, int posId, int tapId) {
    Object& o = Place(w, std::move(name), at, "Prototype/" + name + "_1");
    auto& place = o.Add<OrderPlace>();
    place.Sprite_1 = "Prototype/" + o.name() + "_1";
    place.Sprite_2 = "Prototype/" + o.name() + "_2";
    place.Sprite_3 = "Prototype/" + o.name() + "_3";
    place.PosID = posId;
    place.WhichUtensilClick = tapId;
    return o;
}

}  // namespace

void BuildPrototypeKitchen(engine::World& w) {
    // The chef and the places look this object up by name in Start and fail without it.
    w.Create("PositionController").Add<PositionController>();

    Object& positions = w.Create("ServePositions");
    // The markers keep the chef 1.5 units off the places: the drop place is at x 7 and its marker
    // at 5.5, the frying pan at y 3 and its marker at 1.5. The three stands share one marker, 1.5
    // units above the burger.
    const std::pair<int, Vec3> places[] = {{kCustomerPos, {-6, 2, 0}},
                                           {kFrypanPos, {-2, 1.5f, 0}},
                                           {kBoilerPos, {2, 1.5f, 0}},
                                           {kDropPos, {5.5f, 0, 0}},
                                           {kStandPos, {0, -2.5f, 0}}};
    for (const auto& [n, at] : places) w.Create("pos_" + std::to_string(n), &positions).SetPosition(at);

    // The names are also data: PickItem::ItemOf turns them into tap IDs, and another name would
    // give 0.
    for (const auto& [name, x] :
         {std::pair{"egg", -2.0f}, std::pair{"burger", 0.0f}, std::pair{"corn", 2.0f}}) {
        Place(w, name, {x, -4, 0}, std::string("Prototype/") + name).Add<PickItem>();
    }
    Place(w, "DropPlace", {7, 0, 0}, "Prototype/drop").Add<DropItm>();
    Object& frypan = OrderPlaceAt(w, "Frypan", {-2, 3, 0}, kFrypanPos, ChefService::kFrypan);
    Object& boiler = OrderPlaceAt(w, "Boiler", {2, 3, 0}, kBoilerPos, ChefService::kBoiler);

    Object& customer = Place(w, "Customer2", {-6, 3.5f, 0}, "Prototype/customer");
    customer.SetTag("customer");
    auto& serve = customer.Add<ServeItems>();
    serve.PosID = kCustomerPos;
    serve.WhichCustomerClick = ChefService::kCustomer;
    Object& order = w.Create("order", &customer);
    order.SetLocalPosition({0.8f, 0.8f, 0});
    Object& omelette = w.Create("omelette", &order);
    // ChefReachedCust compares this tag with that of the chef's right-hand display, so both have
    // to be spelled alike.
    omelette.SetTag("omelette");
    omelette.Add<engine::SpriteRenderer>().sprite = "Prototype/omelette";

    // ServeItems looks for "chef" in its Start, so this object has to exist by then; otherwise its
    // Cs stays empty and no dish is taken.
    Object& chefObject = w.Create("chef");
    auto& chef = chefObject.Add<ChefService>();
    chef.ItemSprite = {"Prototype/egg", "Prototype/burger", "Prototype/corn"};
    chef.Frypan = frypan;
    chef.Boiler = boiler;
    chef.Customer2 = customer;
    // ChefService::Start finds the displays by these names, and Show and Hide need the sprite
    // renderer on them.
    for (const auto& [name, x] : {std::pair{"ItemInHand1", 0.45f}, std::pair{"ItemInHand2", -0.45f}}) {
        Object& display = w.Create(name, &chefObject);
        display.SetLocalPosition({x, -0.15f, 0});
        display.Add<engine::SpriteRenderer>().size = {0.45f, 0.45f};
    }
}

}  // namespace prototype
