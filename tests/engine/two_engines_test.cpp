// Two engines in one process keep their objects, handles and canvases apart, and a handle kept
// past its engine reads as dead.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

using namespace engine;

namespace {

// Builds two engines side by side, or one after the other, and checks that object tables, handles
// and canvas lists do not mix. The event system is the one thing looked up without naming an
// engine, and that lookup goes to the newest engine alone.
TEST(TwoEnginesTest, EachCountsAndFindsOnlyItsOwnObjects) {
  Engine first;
  Engine second;
  GameObject& a = first.scene().CreateObject("a");
  GameObject& b = second.scene().CreateObject("b");
  second.scene().CreateObject("c");
  EXPECT_EQ(first.objects().liveCount(), 1u);
  EXPECT_EQ(second.objects().liveCount(), 2u);
  Handle<GameObject> inFirst(a), inSecond(b);
  EXPECT_TRUE(inFirst.alive());
  EXPECT_TRUE(inSecond.alive());
  EXPECT_EQ(first.objects().Find(inSecond.id()), nullptr) << "ids name their table";
  second.scene().Destroy(b);
  // Destruction is carried out by the frame, and only the second engine runs one.
  second.Frame(0.02f);
  EXPECT_TRUE(inFirst.alive());
  EXPECT_FALSE(inSecond.alive());
}

TEST(TwoEnginesTest, AHandleKeptPastItsEngineIsDead) {
  // Declared outside the block so that it outlives the engine destroyed at the block's end.
  Handle<GameObject> kept;
  {
    auto gone = std::make_unique<Engine>();
    kept = Handle<GameObject>(gone->scene().CreateObject("kept"));
    ASSERT_TRUE(kept.alive());
  }
  EXPECT_FALSE(kept.alive());
  EXPECT_EQ(kept.get(), nullptr);
  Engine next;
  // Like the lost object, this is the first one of its engine, so a handle that compared only
  // positions could take it for the old one.
  next.scene().CreateObject("newcomer");
  EXPECT_FALSE(kept.alive()) << "a new engine's objects are not the old one's";
}

TEST(TwoEnginesTest, EachListsOnlyItsOwnCanvases) {
  Engine first;
  Engine second;
  GameObject& menu = CreateCanvas(first.scene(), "menu");
  CreateCanvas(second.scene(), "hud");
  CreateCanvas(second.scene(), "popup");
  ASSERT_EQ(first.canvases().size(), 1u);
  EXPECT_EQ(&first.canvases()[0]->gameObject(), &menu);
  EXPECT_EQ(second.canvases().size(), 2u);
  menu.SetActive(false);
  // The list shrinks as soon as the canvas is deactivated, without a frame.
  EXPECT_TRUE(first.canvases().empty());
  EXPECT_EQ(second.canvases().size(), 2u);
}

TEST(TwoEnginesTest, TheCurrentEventSystemIsTheNewestEnginesEnabledOne) {
  Engine first;
  GameObject& firstEvents = first.scene().CreateObject("events");
  firstEvents.AddComponent<EventSystem>();
  Engine second;
  EXPECT_EQ(EventSystem::current(), nullptr) << "the newest engine has none yet";
  GameObject& spare = second.scene().CreateObject("spare");
  auto& spareEvents = spare.AddComponent<EventSystem>();
  // Switching it off costs it its place: once active again it queues behind the one enabled in the
  // meantime.
  spare.SetActive(false);
  auto& events = second.scene().CreateObject("events").AddComponent<EventSystem>();
  EXPECT_EQ(EventSystem::current(), &events);
  spare.SetActive(true);
  EXPECT_EQ(EventSystem::current(), &events) << "the one enabled first";
  second.scene().Destroy(events.gameObject());
  second.Frame(0.02f);
  EXPECT_EQ(EventSystem::current(), &spareEvents);
  spareEvents.SetEnabled(false);
  // With none enabled in the newest engine the answer is null, although the first engine still has
  // an enabled one.
  EXPECT_EQ(EventSystem::current(), nullptr);
}

}  // namespace
