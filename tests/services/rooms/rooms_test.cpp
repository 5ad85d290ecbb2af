// What must hold alike for the embedded rooms service, a real server, and that server behind a lossy relay.
#include <gmock/gmock.h>

#include <algorithm>
#include <thread>

#include "room_players.h"
#include "services/transport/enet_setup.h"

namespace tavix::services::rooms {
namespace {

using testing::ElementsAre, testing::IsSupersetOf, testing::Contains, testing::Not;

/// A scene's view, as every player names it.
constexpr ViewId SceneView = -77;

// Each RoomsTest runs once for each way, with the way's name at the end of the test's name.
INSTANTIATE_TEST_SUITE_P(Ways, RoomsTest, testing::Values(Way::Embedded, Way::Served, Way::Lossy),
                         [](const auto& info) { return Name(info.param); });

/// Rules that loss on the way cannot touch.
class RoomRulesTest : public RoomsTest {};
// GoogleTest instantiates by suite, so a derived fixture does not inherit the ways of its base and
// needs a line of its own.
INSTANTIATE_TEST_SUITE_P(Ways, RoomRulesTest, testing::Values(Way::Embedded, Way::Served),
                         [](const auto& info) { return Name(info.param); });

/// The lines that `player` saw from `from` on.
std::vector<std::string> After(const Player& player, std::size_t from) {
  // The start is clamped to the end, so a start that is too large gives an empty list. That also
  // covers callers who pass size minus 2: with one line seen the subtraction wraps to a huge
  // number, the list comes out empty, and the matcher fails instead of reading out of bounds.
  return {player.seen.begin() + static_cast<std::ptrdiff_t>(std::min(from, player.seen.size())), player.seen.end()};
}

/// A client of the test's own sends `message`, after a greeting when `greet`, and the service drops it.
void ExpectDropped(Service& service, const std::vector<Player*>& everyone, const transport::Message& message,
                   bool greet) {
  // A bare link is used because a RoomClient would not send such messages. It sends whatever bytes
  // the test gives it.
  std::unique_ptr<transport::Link> link = service.Open();
  std::optional<transport::Arrival> arrival;
  bool opened = false;
  // The room's members are pumped all the while, so their own connections go on being served while
  // the stray link waits for its end.
  const bool ended = PumpUntil(everyone, [&] {
    while ((arrival = link->Receive())) {
      if (arrival->kind == transport::Arrival::Kind::Opened) {
        opened = true;
        // Both messages take the reliable lane, so the greeting arrives before the message under
        // test. Without a greeting, that message is the first thing the service hears.
        if (greet) link->Send(transport::Lane::Reliable, Encode(Hello{"2.2.5", 0}));
        link->Send(transport::Lane::Reliable, message);
      }
      if (arrival->kind == transport::Arrival::Kind::Closed) return true;
    }
    return false;
  });
  // The order of the conditions matters. After a timeout the last Receive has left arrival empty,
  // and only the check of ended before it keeps it from being read.
  EXPECT_TRUE(opened && ended && arrival->ending == transport::Ending::Lost);
}

TEST_P(RoomsTest, ThreeClientsSeeCallsCreationsAndPropertiesInOneOrder) {
  Player& ali = InHall("Ali");
  Player& badr = InHall("Badr");
  Player& carim = InHall("Carim");
  const std::vector<Player*> trio{&ali, &badr, &carim};
  // Counting starts from nothing here, so the totals below come from the rounds alone.
  for (Player* player : trio) player->seen.clear();

  // Interleaved without waiting, so the service alone decides the order.
  constexpr int Rounds = 10;
  for (int round = 0; round < Rounds; ++round) {
    ASSERT_TRUE(ali.client.SendToRoom(Create{ali.client.NextViewId(), "Cars/Taxi", {}, {}, {round}, false}));
    // Calls sent to all via the server must come back to their own caller in the service's order
    // too. If a caller ran its call at once, its list would differ from the others'.
    badr.Call(SceneView, "Honk", To::AllViaServer, {round});
    carim.Call(SceneView, "Flash", To::AllViaServer, {round});
    ali.Call(SceneView, "Wave", To::AllBufferedViaServer, {std::string("hi"), round});
    ali.client.SetRoomProperties({{"l", round}});  // the room's are the master's to write
    for (Player* player : trio) player->client.Deliver();
  }
  const auto heardAll = [&] {
    // A round makes five lines: a creation, three calls and a property change. Ali does not hear
    // of her own creation, so ten rounds give her 40 lines and the others 50.
    return ali.Traffic().size() == 4 * Rounds && badr.Traffic().size() == 5 * Rounds &&
           carim.Traffic().size() == 5 * Rounds;
  };
  ASSERT_TRUE(PumpUntil(trio, heardAll)) << ali.Traffic().size() << " " << badr.Traffic().size() << " "
                                         << carim.Traffic().size();
  EXPECT_EQ(badr.Traffic(), carim.Traffic());
  // Ali's list must be the others' list with the creations taken out, in the same order, and not
  // merely hold the same lines.
  std::vector<std::string> withoutCreations = badr.Traffic();
  std::erase_if(withoutCreations, [](const std::string& line) { return line.starts_with("create "); });
  EXPECT_EQ(ali.Traffic(), withoutCreations);
  // The rounds write 0 to 9, so 9 must be the value left standing.
  EXPECT_EQ(carim.client.Room().properties["l"], NetValue(Rounds - 1));
  EXPECT_THAT(badr.Traffic(), Contains("call Wave(\"hi\" 3) from Ali master"));
  // On the lossy way something must really have been lost, or the run would show nothing about
  // recovery from loss.
  if (service.Relay()) EXPECT_GT(service.Relay()->Dropped(), 0);
}

TEST_P(RoomsTest, ALateJoinerGetsTheBufferedCallsAndCreationsInOrder) {
  Player& ali = InHall("Ali");
  Player& badr = InHall("Badr");
  // View ids come from the client's own range, so Ali can name the object in later messages
  // without waiting for an answer.
  const ViewId taxi = ali.client.NextViewId();
  ASSERT_TRUE(ali.client.SendToRoom(Create{taxi, "Cars/Taxi", {1, 2, 3}, {}, {std::string("red")}, false}));
  ali.Call(SceneView, "SetupRandom", To::AllBuffered, {42});
  ali.Call(taxi, "playHorn", To::AllBufferedViaServer);
  ali.Call(taxi, "FixTires", To::AllViaServer);  // not kept
  ali.Call(taxi, "ToggleRenderers", To::OthersBuffered, {1});
  ali.Call(taxi, "ToggleRenderers", To::OthersBuffered, {2});
  // Takes back the kept calls of this name on this view, here those with 1 and 2. The call with 3
  // is sent afterwards and stays, so a newcomer hears that one alone.
  ali.client.SendToRoom(DropBuffered{taxi, "ToggleRenderers"});
  ali.Call(taxi, "ToggleRenderers", To::OthersBuffered, {3});
  // Ali's messages arrive in the order she sent them, so once Badr has the last of them the
  // service has handled all the earlier ones.
  ASSERT_TRUE(PumpUntil(All(), [&] { return badr.Saw("call ToggleRenderers(3) from Ali master"); }));
  // Badr's own object and its calls leave with him; his call on the scene's view stays.
  const ViewId bike = badr.client.NextViewId();
  ASSERT_TRUE(badr.client.SendToRoom(Create{bike, "Cars/Bike", {}, {}, {}, false}));
  badr.Call(bike, "playHorn", To::AllBuffered);
  badr.Call(SceneView, "Recieve", To::AllBuffered, {std::string("salam")});
  ASSERT_TRUE(PumpUntil(All(), [&] { return ali.Saw("call Recieve(\"salam\") from Badr"); }));
  ASSERT_TRUE(badr.client.Leave());
  // Ali hearing of the departure shows that the service has dealt with it, so Dana cannot join
  // while Badr's objects are still there.
  ASSERT_TRUE(PumpUntil(All(), [&] { return ali.Saw("left Badr"); }));

  Player& dana = Add("Dana");
  ASSERT_TRUE(dana.client.Connect("2.2.5"));
  ASSERT_TRUE(PumpUntil(All(), [&] { return dana.client.State() == RoomsState::OnMaster; }));
  ASSERT_TRUE(dana.client.Join("Hall", ""));
  // Badr is no longer in the room when this call is replayed, so Dana cannot find him in her list
  // and he shows as "?".
  ASSERT_TRUE(PumpUntil(All(), [&] { return dana.Saw("call Recieve(\"salam\") from ?"); }));
  // A little more time lets a line that should not come arrive before the exact comparison.
  Pump(All(), 0.2);
  // The first line, "reached master", is skipped. What is absent matters as much as what is
  // listed: no FixTires, no earlier ToggleRenderers, and neither Badr's bike nor the horn called
  // on it.
  EXPECT_THAT(After(dana, 1), ElementsAre("joined Hall", fmt::format("create {} Cars/Taxi by Ali", taxi),
                                          "call SetupRandom(42) from Ali master", "call playHorn() from Ali master",
                                          "call ToggleRenderers(3) from Ali master", "call Recieve(\"salam\") from ?"));
}

TEST_P(RoomsTest, ASceneViewsBufferedCallOutlivesItsSender) {
  Player& ali = InHall("Ali");
  Player& badr = InHall("Badr");
  ali.Call(SceneView, "SetupRandom", To::AllBuffered, {7});
  ASSERT_TRUE(PumpUntil(All(), [&] { return badr.Saw("call SetupRandom(7) from Ali master"); }));
  ASSERT_TRUE(ali.client.Leave());
  // Once Badr is master, Ali's departure is complete, so what Carim receives next comes from the
  // service's store.
  ASSERT_TRUE(PumpUntil(All(), [&] { return badr.Saw("master Badr"); }));

  Player& carim = InHall("Carim");
  // The master mark belongs to the moment of the call. It stays on Ali's call although she has
  // gone and Badr is master now.
  ASSERT_TRUE(PumpUntil(All(), [&] { return carim.Saw("call SetupRandom(7) from ? master"); }));
}

TEST_P(RoomRulesTest, FloodsOfBufferedCallsCostOnlyTheirSendersAndNeverHideAnObject) {
  Player& ali = InHall("Ali");
  ali.Call(SceneView, "SetupRandom", To::AllBuffered, {42});
  const ViewId taxi = ali.client.NextViewId();
  ASSERT_TRUE(ali.client.SendToRoom(Create{taxi, "Cars/Taxi", {}, {}, {}, false}));
  std::vector<Player*> flooders;
  // InHall returns a reference into the fixture's deque, so the pointers stay valid as more
  // players join.
  for (const char* name : {"Badr", "Carim", "Dana", "Ehab"}) flooders.push_back(&InHall(name));
  // Together far past what a room once kept in all, each within its connection's rate; Ali honks past her bound.
  constexpr int Calls = 1100, Horns = static_cast<int>(MostBufferedPerView) + 44;
  // Each turn sends eight calls from each flooder. 1100 calls take 138 turns, and the last one
  // sends only four, which the min sees to.
  for (int sent = 0; sent < Calls; sent += 8) {
    for (Player* flooder : flooders) {
      for (int i = sent; i < std::min(sent + 8, Calls); ++i) flooder->Call(SceneView, "Spam", To::AllBuffered, {i});
    }
    // Spreads Ali's horns evenly over the same turns. One turn's upper bound is the next one's
    // lower bound, so whole-number division neither skips nor repeats a horn, and the min cuts off
    // what the last turn would overshoot.
    for (int i = sent * Horns / Calls; i < std::min(Horns, (sent + 8) * Horns / Calls); ++i)
      ali.Call(taxi, "playHorn", To::AllBufferedViaServer, {i});
    // The short pump between turns spaces the messages out, so that no sender is dropped for going
    // too fast.
    Pump(All(), 0.01);
  }
  // Each flooder's calls arrive in order, so hearing its last one means the service has taken them
  // all.
  ASSERT_TRUE(PumpUntil(All(), [&] {
    return std::ranges::all_of(flooders, [&](Player* flooder) {
      return ali.Saw(fmt::format("call Spam({}) from {}", Calls - 1, flooder->client.LocalPlayer().nickname));
    });
  }));
  // Two leave; their calls on the scene's view stay, still bounded.
  ASSERT_TRUE(flooders[0]->client.Leave() && flooders[1]->client.Leave());
  ASSERT_TRUE(PumpUntil(All(), [&] { return ali.Saw("left Badr") && ali.Saw("left Carim"); }));
  const ViewId bike = flooders[2]->client.NextViewId();
  ASSERT_TRUE(flooders[2]->client.SendToRoom(Create{bike, "Cars/Bike", {}, {}, {}, false}));
  // The bike is made after the flood, when the kept calls have reached their bounds. Creations
  // must not be crowded out by them.
  ASSERT_TRUE(PumpUntil(All(), [&] { return ali.Saw(fmt::format("create {} Cars/Bike by Dana", bike)); }));

  Player& late = InHall("Fadi");
  // The newcomer is sent a long backlog, hence the longer wait. The bike was the last thing made,
  // so seeing it means the replay is nearly through.
  ASSERT_TRUE(PumpUntil(All(), [&] { return late.Saw(fmt::format("create {} Cars/Bike by Dana", bike)); }, 30));
  Pump(All(), 0.3);
  const std::vector<std::string> traffic = late.Traffic();
  // This call lies on the very view that was flooded. It survives because the bound counts each
  // sender's calls apart.
  EXPECT_THAT(traffic, Contains("call SetupRandom(42) from Ali master"));
  EXPECT_THAT(traffic, Contains(fmt::format("create {} Cars/Taxi by Ali", taxi)));
  const auto count = [&](const std::string& start) {
    return std::ranges::count_if(traffic, [&](const std::string& line) { return line.starts_with(start); });
  };
  // The newest horns of Ali's car, the oldest gone first.
  EXPECT_EQ(count("call playHorn("), static_cast<long>(MostBufferedPerView));
  // The horns count from 0 and 44 more are sent than are kept, so 0 to 43 must be gone. The check
  // below names 43, the newest of those dropped.
  EXPECT_THAT(traffic, Contains(fmt::format("call playHorn({}) from Ali master", Horns - 1)));
  EXPECT_THAT(traffic,
              Not(Contains(fmt::format("call playHorn({}) from Ali master", Horns - 1 - MostBufferedPerView))));
  // Each present flooder keeps its newest on the view; the leavers keep as many between them.
  EXPECT_EQ(count("call Spam("), 3 * static_cast<long>(MostBufferedPerView));
  EXPECT_THAT(traffic, Contains(fmt::format("call Spam({}) from Dana", Calls - 1)));
}

TEST_P(RoomRulesTest, OneMemberMakingObjectsPastTheRoomsBoundKeepsNobodyElsesCarFromBeingMade) {
  Player& ali = InHall("Ali");
  Player& badr = InHall("Badr");
  // As many as a whole room may hold, sent within the connection's rate.
  constexpr int Made = static_cast<int>(MostViews);
  // Six creations go out in each turn with a pause after it, so the connection's rate is not what
  // stops them.
  for (int sent = 0; sent < Made; sent += 6) {
    for (int i = sent; i < std::min(sent + 6, Made); ++i)
      badr.client.SendToRoom(Create{badr.client.NextViewId(), "Cars/Junk", {}, {}, {}, false});
    Pump(All(), 0.02);
  }
  // A refused creation is not reported to anyone, so there is no line to wait for and a fixed time
  // has to do.
  Pump(All(), 0.5);
  const auto made = [](const Player& player) {
    return std::ranges::count_if(player.Traffic(),
                                 [](const std::string& line) { return line.ends_with("Junk by Badr"); });
  };
  // Exactly a member's share gets through. The creations past it are dropped, but Badr keeps his
  // place: he still hears of the taxi below.
  EXPECT_EQ(made(ali), static_cast<long>(MostViewsPerMember));
  const ViewId taxi = ali.client.NextViewId();
  ASSERT_TRUE(ali.client.SendToRoom(Create{taxi, "Cars/Taxi", {}, {}, {}, false}));
  const std::string taxiMade = fmt::format("create {} Cars/Taxi by Ali", taxi);
  ASSERT_TRUE(PumpUntil(All(), [&] { return badr.Saw(taxiMade); }));
  // The room's stored state must hold the taxi as well, not just the live broadcast that Badr
  // heard.
  Player& late = InHall("Carim");
  EXPECT_TRUE(PumpUntil(All(), [&] { return late.Saw(taxiMade); }));
}

TEST_P(RoomsTest, TheMastersLeavingHandsOverTheRoomAndItsObjects) {
  Player& ali = InHall("Ali");
  Player& badr = InHall("Badr");
  Player& carim = InHall("Carim");
  // The two objects differ in the last field of Create. The first is Ali's own and leaves with
  // her, the second belongs to the room and passes to the next master.
  const ViewId own = ali.client.NextViewId(), shared = ali.client.NextViewId();
  ASSERT_TRUE(ali.client.SendToRoom(Create{own, "Cars/Taxi", {}, {}, {}, false}));
  ASSERT_TRUE(ali.client.SendToRoom(Create{shared, "Bots/Drag", {}, {}, {}, true}));
  // Carim has both creations before Ali leaves, so the handover cannot overtake them.
  ASSERT_TRUE(PumpUntil(All(), [&] { return carim.Traffic().size() == 2; }));

  std::vector<std::string> whenLeft;
  // Runs beside the handler that records lines, and notes what the client reports at that very
  // moment. By then the leaver must be off the list and the new master in office, so game code can
  // act on both inside the handler.
  badr.client.Events().playerLeft.Subscribe(&badr, [&](const RoomPlayer& leaver) {
    whenLeft.push_back(fmt::format("{} listed {}, master {}", leaver.nickname,
                                   badr.client.FindPlayer(leaver.number) != nullptr, badr.client.IsMaster()));
  });
  ASSERT_TRUE(ali.client.Leave());
  ASSERT_TRUE(PumpUntil(All(), [&] {
    return carim.Saw("master Badr") && badr.Saw("master Badr") && ali.client.State() == RoomsState::OnMaster;
  }));
  EXPECT_THAT(whenLeft, ElementsAre("Ali listed false, master true"));
  // The order is part of the rule: first the departure, then the change of master.
  EXPECT_THAT(After(badr, badr.seen.size() - 2), ElementsAre("left Ali", "master Badr"));
  EXPECT_THAT(After(ali, ali.seen.size() - 2), ElementsAre("left room", "reached master"));
  EXPECT_EQ(badr.client.Players().front().nickname, "Badr");

  // Only the owner's samples pass: the room's object is now Badr's.
  // Samples go unreliably, so both stream them, as an owner does, until one arrives.
  carim.seen.clear();
  const std::string badrsSample = fmt::format("sample {} \"badr\"", shared);
  // Each turn raises the serial, so a later sample counts as newer. With 100 turns of 0.05
  // seconds, the two stream for about five seconds at most.
  for (std::uint32_t serial = 1; serial <= 100 && !carim.Saw(badrsSample); ++serial) {
    ASSERT_TRUE(carim.client.SendToRoom(State{shared, serial, {std::string("carim")}}));
    ASSERT_TRUE(badr.client.SendToRoom(State{shared, serial, {std::string("badr")}}));
    (void)PumpUntil(All(), [&] { return carim.Saw(badrsSample); }, 0.05);
  }
  ASSERT_TRUE(carim.Saw(badrsSample));
  // Time for a stray sample of Carim's to reach Badr before its absence is checked.
  Pump(All(), 0.2);
  EXPECT_THAT(badr.seen, Not(Contains(fmt::format("sample {} \"carim\"", shared))));

  // A newcomer gets the room's object with its new owner, and not the leaver's own.
  Player& dana = InHall("Dana");
  ASSERT_TRUE(PumpUntil(All(), [&] { return dana.Traffic().size() == 1; }));
  // The line still names Ali, since the creator is remembered even after the ownership has passed
  // to Badr.
  EXPECT_THAT(dana.Traffic(), ElementsAre(fmt::format("create {} Bots/Drag by Ali for the room", shared)));
  // Ali, Badr and Carim had 1 to 3. Ali's number is free but is not given out again, so a number
  // kept with an old call cannot come to mean someone else.
  EXPECT_EQ(dana.Number(), 4);  // numbers are never reused
}

TEST_P(RoomsTest, APausedClientLosesNothingAndStopsAtOnceInsideAHandler) {
  Player& ali = InHall("Ali");
  Player& badr = InHall("Badr");
  badr.client.SetPaused(true);
  badr.seen.clear();
  // Five calls, one property change and five more calls make eleven lines, with the change at
  // index 5 as the stopping point.
  for (int i = 0; i < 5; ++i) ali.Call(SceneView, "Tick", To::AllViaServer, {i});
  ali.client.SetRoomProperties({{"stop", true}});
  for (int i = 5; i < 10; ++i) ali.Call(SceneView, "Tick", To::AllViaServer, {i});
  // Ali hearing the last call shows that the service has sent them all on. The extra time after it
  // lets them reach Badr, who must show none.
  ASSERT_TRUE(PumpUntil(All(), [&] { return ali.Saw("call Tick(9) from Ali master"); }));
  Pump(All(), 0.3);
  EXPECT_THAT(badr.seen, ElementsAre());

  // Resumed, it stops again at once when a handler pauses it, and then resumes where it stopped.
  badr.client.Events().roomPropertiesChanged.Subscribe(&badr, [&](const NetProperties& changes) {
    // Pausing from inside a handler must hold back even the messages that have already arrived and
    // would follow in the same Deliver.
    if (changes.Has("stop")) badr.client.SetPaused(true);
  });
  badr.client.SetPaused(false);
  // Waits for at least six but then demands exactly six: if the pause did not take hold at once,
  // the later calls would already be in the list.
  ASSERT_TRUE(PumpUntil(All(), [&] { return badr.seen.size() >= 6; }));
  ASSERT_EQ(badr.seen.size(), 6u);
  EXPECT_EQ(badr.seen.back(), "room stop=true");
  Pump(All(), 0.1);
  EXPECT_EQ(badr.seen.size(), 6u);
  // The five calls that were held back now follow, none lost and none repeated.
  badr.client.SetPaused(false);
  ASSERT_TRUE(PumpUntil(All(), [&] { return badr.seen.size() == 11; }));
  for (int i = 0; i < 10; ++i) {
    // The property line sits at index 5, so calls 0 to 4 are found at their own index and calls 5
    // to 9 one further on: call 7 is at index 8.
    EXPECT_EQ(badr.seen[i < 5 ? i : i + 1], fmt::format("call Tick({}) from Ali master", i));
  }

  // A disconnect is reported while paused.
  badr.client.SetPaused(true);
  badr.client.Disconnect();
  // Disconnect only starts the end. The state and the events change later, while messages are
  // delivered.
  EXPECT_TRUE(badr.client.State() != RoomsState::Disconnected);
  ASSERT_TRUE(PumpUntil(All(), [&] { return badr.Saw("disconnected 0"); }));
  EXPECT_THAT(After(badr, badr.seen.size() - 2), ElementsAre("left room", "disconnected 0"));
  // Connecting unpauses.
  ASSERT_TRUE(badr.client.Connect("2.2.5"));
  EXPECT_FALSE(badr.client.IsPaused());
}

TEST_P(RoomRulesTest, PropertiesAreTypedMergedAndApplyOnTheEcho) {
  Player& ali = InHall("Ali", {.properties = {{"l", 1}, {"d", 0}}});
  Player& badr = InHall("Badr");
  // Only the master writes the room's: a member's change of map goes nowhere.
  badr.client.SetRoomProperties({{"l", 5}, {"w", 0.5f}});
  // The write names l and w but not d, and d must keep its 0: a write is merged into the
  // properties and does not replace them.
  ali.client.SetRoomProperties({{"l", 2}, {"w", 1.5f}});
  EXPECT_EQ(ali.client.Room().properties["l"], NetValue(1));  // not before the echo
  // Both clients must have the echo before either one's copy is compared.
  ASSERT_TRUE(PumpUntil(All(), [&] { return badr.Saw("room w=1.5") && ali.Saw("room w=1.5"); }));
  EXPECT_EQ(badr.client.Room().properties["l"], NetValue(2));
  EXPECT_EQ(ali.client.Room().properties["d"], NetValue(0));
  // Asking for another type gives nothing. An integer is not converted to a float.
  EXPECT_FALSE(ali.client.Room().properties["l"].As<float>());
  EXPECT_FALSE(badr.Saw("room w=0.5") || ali.Saw("room w=0.5"));

  // A member writes its own properties; only the master writes another's.
  const RoomPlayer aliSeenByBadr = *badr.client.FindPlayer(ali.client.LocalPlayer().userId);
  badr.client.SetPlayerProperties(aliSeenByBadr, {{"i", 9}});
  badr.client.SetOwnProperties({{"r", true}});
  ali.client.SetPlayerProperties(badr.client.LocalPlayer(), {{"i", 2}});
  // Badr's writes and Ali's come over two connections, so the service may take them in either order; Badr's refused
  // write came before its own, whose echo Ali has seen.
  ASSERT_TRUE(PumpUntil(All(), [&] {
    return badr.Saw("player Badr i=2") && badr.Saw("player Badr r=true") && ali.Saw("player Badr r=true");
  }));
  EXPECT_FALSE(ali.client.LocalPlayer().properties.Has("i"));
  // Writing an empty value removes the key, which is how a property is deleted.
  badr.client.SetOwnProperties({{"r", NetValue()}});
  ASSERT_TRUE(
      PumpUntil(All(), [&] { return !ali.client.FindPlayer(badr.client.LocalPlayer().userId)->properties.Has("r"); }));
}

TEST_P(RoomRulesTest, WhatIsTheMastersOrAnObjectsOwnersGoesNowhereFromAnyoneElse) {
  Player& ali = InHall("Ali");
  Player& badr = InHall("Badr");
  Player& carim = InHall("Carim");
  const ViewId taxi = ali.client.NextViewId();
  ASSERT_TRUE(ali.client.SendToRoom(Create{taxi, "Cars/Taxi", {}, {}, {}, false}));
  ali.Call(taxi, "playHorn", To::AllBuffered);
  ASSERT_TRUE(PumpUntil(All(), [&] { return badr.Saw("call playHorn() from Ali master"); }));

  // Badr sends, as no game of ours would, what only the master or the taxi's owner may.
  ASSERT_TRUE(badr.client.SendToRoom(SetFlags{0, 0}));
  // None of these refused messages gets an answer, so the test can only look for effects that must
  // not appear.
  ASSERT_TRUE(badr.client.SendToRoom(LoadScene{"Nowhere"}));
  ASSERT_TRUE(badr.client.SendToRoom(Destroy{taxi}));
  ASSERT_TRUE(badr.client.SendToRoom(DropBuffered{taxi, "playHorn"}));
  const ViewId bots = badr.client.NextViewId();
  ASSERT_TRUE(badr.client.SendToRoom(Create{bots, "Bots/Drag", {}, {}, {}, true}));
  // A call for one player reaches that one alone.
  ASSERT_TRUE(badr.client.SendToRoom(Call{SceneView, "Whisper", static_cast<std::uint8_t>(To::All), carim.Number()}));
  // A marker sent last on the same connection. Once all three have heard it, the service has
  // already handled each of Badr's messages before it.
  badr.Call(SceneView, "Done", To::AllViaServer);
  ASSERT_TRUE(PumpUntil(All(), [&] {
    return ali.Saw("call Done() from Badr") && carim.Saw("call Done() from Badr") && badr.Saw("call Done() from Badr");
  }));
  Pump(All(), 0.2);
  // Looks for each forbidden effect on the other two members: no scene loaded, no taxi destroyed,
  // no room object made in Badr's name.
  for (const Player* player : {&ali, &carim}) {
    EXPECT_THAT(player->seen, Not(Contains(testing::AnyOf("load Nowhere", fmt::format("destroyed {}", taxi)))));
    EXPECT_THAT(player->Traffic(), Not(Contains(testing::HasSubstr("Bots/Drag"))));
  }
  EXPECT_TRUE(carim.Saw("call Whisper() from Badr"));
  EXPECT_FALSE(ali.Saw("call Whisper() from Badr"));
  EXPECT_TRUE(ali.client.Room().open && ali.client.Room().visible);

  // The room is still listed and open, and a newcomer gets the taxi and its horn.
  Player& dana = Connected("Dana");
  ASSERT_TRUE(dana.client.JoinLobby());
  // Three members are still in, and 8 is the limit of a room created with default options.
  ASSERT_TRUE(PumpUntil(All(), [&] { return dana.Saw("listed Hall 3/8"); }));
  ASSERT_TRUE(dana.client.Join("Hall", ""));
  ASSERT_TRUE(PumpUntil(All(), [&] { return dana.Saw("call playHorn() from Ali master"); }));
  // The horn is still replayed, so Badr's request to drop it from the buffer was refused as well.
  EXPECT_THAT(dana.Traffic(),
              ElementsAre(fmt::format("create {} Cars/Taxi by Ali", taxi), "call playHorn() from Ali master"));

  // An object named in another player's range of ids is no honest creation: its sender goes.
  ASSERT_TRUE(badr.client.SendToRoom(Create{ali.client.NextViewId(), "Cars/Junk", {}, {}, {}, false}));
  // Unlike the refusals above, which cost Badr nothing, this one ends his connection.
  ASSERT_TRUE(PumpUntil(All(), [&] { return ali.Saw("left Badr") && badr.Saw("disconnected 2"); }));
  EXPECT_THAT(ali.Traffic(), Not(Contains(testing::HasSubstr("Cars/Junk"))));
}

TEST_P(RoomRulesTest, RoomsAndPropertiesPastTheirBoundsAreRefused) {
  Player& ali = Connected("Ali");
  NetProperties tooMany;
  // The loop runs up to and including the bound, so this set holds exactly one key too many.
  for (std::size_t i = 0; i <= MostProperties; ++i) tooMany.Set(fmt::format("k{}", i), static_cast<int>(i));
  const std::string longest(LongestRoomName, 'x');
  // Each entry breaks a single bound. The last three use the longest name allowed, so the name
  // cannot be what they are refused for.
  const std::pair<std::string, RoomOptions> refused[] = {{longest + "x", {}},
                                                         {longest, {.maxPlayers = 0}},
                                                         {longest, {.maxPlayers = MostPlayers + 1}},
                                                         {longest, {.properties = tooMany}}};
  for (const auto& [name, options] : refused) {
    // All four refusals read the same, so the lines are cleared or the first one would satisfy the
    // later waits.
    ali.seen.clear();
    ASSERT_TRUE(ali.client.Create(name, options));
    ASSERT_TRUE(PumpUntil(All(), [&] { return ali.Saw("create failed 5"); }))
        << name.size() << " " << options.maxPlayers;
  }
  // The longest name and the largest room together are accepted: both bounds include their last
  // value.
  ASSERT_TRUE(ali.client.Create(longest, {.maxPlayers = MostPlayers}));
  ASSERT_TRUE(PumpUntil(All(), [&] { return ali.client.State() == RoomsState::InRoom; }));

  Player& badr = Connected("Badr");
  // Set outside a room, the properties wait in the client and travel with the join, so here it is
  // the join that is refused.
  badr.client.SetOwnProperties(tooMany);
  ASSERT_TRUE(badr.client.Join(longest, ""));
  ASSERT_TRUE(PumpUntil(All(), [&] { return badr.Saw("join failed 5"); }));
  ASSERT_TRUE(badr.client.JoinRandom({}));
  ASSERT_TRUE(PumpUntil(All(), [&] { return badr.Saw("random join failed 5"); }));

  // In the room, no write takes a player's or the room's keys past the bound; one within it still applies.
  Player& carim = Connected("Carim");
  ASSERT_TRUE(carim.client.Join(longest, ""));
  // Both sides know Carim is in: a client that has not yet heard it joined keeps its writes for the join.
  ASSERT_TRUE(PumpUntil(All(), [&] { return ali.Saw("entered Carim") && carim.client.State() == RoomsState::InRoom; }));
  carim.client.SetOwnProperties(tooMany);
  ali.client.SetRoomProperties(tooMany);
  // These small writes follow the oversized ones on the same connections. Their echoes show that
  // the service has passed judgement on the large ones and kept both senders.
  carim.client.SetOwnProperties({{"r", true}});
  ali.client.SetRoomProperties({{"l", 2}});
  ASSERT_TRUE(PumpUntil(All(), [&] { return ali.Saw("player Carim r=true") && ali.Saw("room l=2"); }))
      << testing::PrintToString(ali.seen) << testing::PrintToString(carim.seen);
  // One key and no more: an oversized write is refused whole, not cut down to what would fit.
  EXPECT_EQ(ali.client.FindPlayer(carim.Number())->properties.items.size(), 1u);
  EXPECT_FALSE(ali.client.Room().properties.Has("k0"));
}

TEST_P(RoomRulesTest, ThePasswordStaysInTheServiceAndIsComparedIgnoringCase) {
  Player& ali = Connected("Ali");
  ASSERT_TRUE(ali.client.Create(
      "Den", {.properties = {{RoomPasswordKey, std::string("Sesame")}, {"d", 1}}, .listed = {"p", "d"}}));
  ASSERT_TRUE(PumpUntil(All(), [&] { return ali.client.State() == RoomsState::InRoom; }));
  // Even the room's creator gets only a star back, so no member's copy of the properties gives the
  // word away.
  EXPECT_EQ(ali.client.Room().properties[RoomPasswordKey], NetValue(std::string("*")));
  // A later write to this key must not change the lock: the room is still listed as locked below,
  // and the first password still opens it.
  ali.client.SetRoomProperties({{RoomPasswordKey, std::string("")}});

  Player& badr = Connected("Badr");
  ASSERT_TRUE(badr.client.JoinLobby());
  ASSERT_TRUE(PumpUntil(All(), [&] { return badr.Saw("listed Den 1/8 locked"); }));
  // One letter short of the password. A refused join leaves the player where it was, in the lobby.
  ASSERT_TRUE(badr.client.Join("Den", "sesam"));
  ASSERT_TRUE(PumpUntil(All(), [&] { return badr.Saw("join failed 3"); }));
  EXPECT_EQ(badr.client.State(), RoomsState::InLobby);
  // The room's d does match, yet random joining passes over a room with a password and finds
  // nothing.
  ASSERT_TRUE(badr.client.JoinRandom({{"d", 1}}));
  ASSERT_TRUE(PumpUntil(All(), [&] { return badr.Saw("random join failed 0"); }));
  ASSERT_TRUE(badr.client.Join("Den", "sESAME"));
  ASSERT_TRUE(PumpUntil(All(), [&] { return badr.client.State() == RoomsState::InRoom; }));
  // Joining a room from the lobby also leaves the lobby, and the player is told of both.
  EXPECT_THAT(badr.seen, IsSupersetOf({"left lobby", "joined Den"}));
  EXPECT_EQ(badr.client.Room().properties[RoomPasswordKey], NetValue(std::string("*")));
}

TEST_P(RoomRulesTest, TheLobbyListsVisibleRoomsAndJoinsKeepToTheirRules) {
  Player& ali = Connected("Ali");
  ASSERT_TRUE(ali.client.Create("Open", {.maxPlayers = 2, .properties = {{"d", 1}, {"l", 0}}, .listed = {"d"}}));
  Player& badr = Connected("Badr");
  ASSERT_TRUE(badr.client.Create("Hidden", {.visible = false, .properties = {{"d", 1}}, .listed = {"d"}}));
  Player& carim = Connected("Carim");
  ASSERT_TRUE(carim.client.Create("Shut", {.open = false}));
  // All three rooms must exist before Dana enters the lobby, or her first list could be short and
  // the exact comparison would fail.
  ASSERT_TRUE(PumpUntil(All(), [&] {
    return std::ranges::all_of(players, [](const Player& host) { return host.client.State() == RoomsState::InRoom; });
  }));

  Player& dana = Connected("Dana");
  ASSERT_TRUE(dana.client.JoinLobby());
  // Four lines are due: reaching the master, joining the lobby and two rooms. The third room is
  // invisible and must not be among them.
  ASSERT_TRUE(PumpUntil(All(), [&] { return dana.Saw("joined lobby") && dana.seen.size() >= 4; }));
  EXPECT_THAT(After(dana, 1), ElementsAre("joined lobby", "listed Open 1/2", "listed Shut 1/8 closed"));
  ASSERT_TRUE(dana.client.Join("Shut", ""));
  ASSERT_TRUE(PumpUntil(All(), [&] { return dana.Saw("join failed 2"); }));
  // Random join compares type and value: 1.0 is not 1.
  ASSERT_TRUE(dana.client.JoinRandom({{"d", 1.f}}));
  ASSERT_TRUE(PumpUntil(All(), [&] { return dana.Saw("random join failed 0"); }));
  // Open and Hidden both have d at 1, but random joining considers only visible rooms, so Open is
  // the one possible match.
  ASSERT_TRUE(dana.client.JoinRandom({{"d", 1}}));
  ASSERT_TRUE(PumpUntil(All(), [&] { return dana.Saw("joined Open"); }));

  Player& emad = Connected("Emad");
  ASSERT_TRUE(emad.client.JoinLobby());
  // Waiting for the full count makes sure that the join below is refused for want of a seat.
  ASSERT_TRUE(PumpUntil(All(), [&] { return emad.Saw("listed Open 2/2"); }));
  ASSERT_TRUE(emad.client.Join("Open", ""));
  ASSERT_TRUE(PumpUntil(All(), [&] { return emad.Saw("join failed 1"); }));
  ASSERT_TRUE(emad.client.Join("Hidden", ""));  // unlisted, yet joinable by name
  ASSERT_TRUE(PumpUntil(All(), [&] { return emad.Saw("joined Hidden"); }));
  EXPECT_TRUE(emad.Saw("left lobby"));

  // The lobby hears of changes; an empty room goes.
  Player& fadi = Connected("Fadi");
  ASSERT_TRUE(fadi.client.JoinLobby());
  ASSERT_TRUE(PumpUntil(All(), [&] { return fadi.Saw("listed Open 2/2"); }));
  // Carim was alone in Shut, so the room is listed once more as removed. Dana's going only brings
  // Open down to one player.
  ASSERT_TRUE(carim.client.Leave());
  ASSERT_TRUE(dana.client.Leave());
  ASSERT_TRUE(
      PumpUntil(All(), [&] { return fadi.Saw("listed Shut 0/8 closed removed") && fadi.Saw("listed Open 1/2"); }));
  ASSERT_TRUE(fadi.client.Create("Shut", {}));  // the name is free again
  ASSERT_TRUE(PumpUntil(All(), [&] { return fadi.Saw("joined Shut"); }));
  ASSERT_TRUE(ali.client.Leave());
  ASSERT_TRUE(PumpUntil(All(), [&] { return ali.client.State() == RoomsState::OnMaster; }));
  // Badr and Emad are still in Hidden. Its name is taken although the lobby does not show it, and
  // the refused Ali stays on the master server.
  ASSERT_TRUE(ali.client.Create("Hidden", {}));
  ASSERT_TRUE(PumpUntil(All(), [&] { return ali.Saw("create failed 4"); }));
  EXPECT_EQ(ali.client.State(), RoomsState::OnMaster);
}

TEST_P(RoomRulesTest, AnExpectedUserKeepsASeatAndNeedsNoPassword) {
  // Badr connects first because the room is created with his user id, which the service gives him
  // on connecting.
  Player& badr = Connected("Badr");
  Player& ali = Connected("Ali");
  ASSERT_TRUE(ali.client.Create("Duel", {.maxPlayers = 2,
                                         .visible = false,
                                         .properties = {{RoomPasswordKey, std::string("CHALLENGE")}},
                                         .expectedUsers = {badr.client.LocalPlayer().userId}}));
  ASSERT_TRUE(PumpUntil(All(), [&] { return ali.client.State() == RoomsState::InRoom; }));
  Player& carim = Connected("Carim");
  // Carim knows the password, but one of the two seats is Ali's and the other is held for Badr, so
  // the room counts as full.
  ASSERT_TRUE(carim.client.Join("Duel", "challenge"));
  ASSERT_TRUE(PumpUntil(All(), [&] { return carim.Saw("join failed 1"); }));
  // An expected user is let in with no password at all.
  ASSERT_TRUE(badr.client.Join("Duel", ""));
  ASSERT_TRUE(PumpUntil(All(), [&] { return badr.Saw("joined Duel") && ali.Saw("entered Badr"); }));
}

/// `leaver` leaves the room as inactive, and `stayer` has seen it go. Returns the leaver's user id.
std::string LeaveAsInactive(const std::vector<Player*>& everyone, Player& leaver, const Player& stayer) {
  const std::string userId = leaver.client.LocalPlayer().userId;
  const std::string left = "left " + leaver.client.LocalPlayer().nickname;
  // The same player may leave more than once in a test, so the lines are counted: an earlier
  // departure must not pass for this one.
  const auto leftBefore = std::ranges::count(stayer.seen, left);
  EXPECT_TRUE(leaver.client.Leave(true));
  // Waits for both sides: the room has seen the player go, and the player is back on the master
  // server and able to join again.
  EXPECT_TRUE(PumpUntil(everyone, [&] {
    return std::ranges::count(stayer.seen, left) > leftBefore && leaver.client.State() == RoomsState::OnMaster;
  }));
  return userId;
}

/// `player` asks to join again and again, four times a second, until it is in: false once `seconds` have passed.
bool JoinsAgainAndAgain(const std::vector<Player*>& everyone, Player& player, const std::string& room,
                        const std::string& password, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    // Nothing tells a player that a seat has come free, so it has to ask. Each attempt is seen to
    // its end before the next, since the state leaves Joining on success and on refusal alike.
    EXPECT_TRUE(player.client.Join(room, password));
    EXPECT_TRUE(PumpUntil(everyone, [&] { return player.client.State() != RoomsState::Joining; }));
    if (player.client.State() == RoomsState::InRoom) return true;
    // Pumps instead of sleeping, so the other players are still served between attempts.
    Pump(everyone, 0.25);
  }
  return false;
}

TEST_P(RoomRulesTest, AKeptSeatWaitsForItsOwnPlayerWhateverAnotherClaims) {
  Player& ali = InHall("Ali", {.maxPlayers = 2});
  Player& badr = InHall("Badr");
  const std::string badrsId = LeaveAsInactive(All(), badr, ali);

  // The service names each client itself: a greeting that names the user id it wants is no greeting.
  transport::Message claim = Encode(Hello{"2.2.5", 0});
  // The body of a Welcome carrying the wanted id is put after a proper Hello. The type stays
  // Hello, so the service must notice the surplus bytes.
  const transport::Message named = Encode(Welcome{badrsId});
  claim.body.insert(claim.body.end(), named.body.begin(), named.body.end());
  ExpectDropped(service, All(), claim, false);

  // One who takes Badr's name, and his id among its properties, is a newcomer to a full room, by name or at random.
  Player& impostor = Connected("Badr");
  // The same nickname does not bring the same user id: each connection gets its own.
  EXPECT_NE(impostor.client.LocalPlayer().userId, badrsId);
  impostor.client.SetOwnProperties({{"id", badrsId}});
  ASSERT_TRUE(impostor.client.Join("Hall", ""));
  ASSERT_TRUE(PumpUntil(All(), [&] { return impostor.Saw("join failed 1"); }));
  ASSERT_TRUE(impostor.client.JoinRandom({}));
  ASSERT_TRUE(PumpUntil(All(), [&] { return impostor.Saw("random join failed 0"); }));

  ASSERT_TRUE(badr.client.Join("Hall", ""));
  // The line from Badr's first join is still in his list, so it is his old id in Ali's list that
  // shows he is back.
  ASSERT_TRUE(PumpUntil(All(), [&] { return badr.Saw("joined Hall") && ali.client.FindPlayer(badrsId); }));
  EXPECT_EQ(ali.client.Players().size(), 2u);
  EXPECT_THAT(impostor.seen, Not(Contains("joined Hall")));
}

TEST_P(RoomRulesTest, OnlyThePlayerWhoLeftComesBackWithoutThePassword) {
  Player& ali = Connected("Ali");
  ASSERT_TRUE(ali.client.Create("Club", {.maxPlayers = 3, .properties = {{RoomPasswordKey, std::string("SECRET")}}}));
  ASSERT_TRUE(PumpUntil(All(), [&] { return ali.client.State() == RoomsState::InRoom; }));
  Player& badr = Connected("Badr");
  ASSERT_TRUE(badr.client.Join("Club", "secret"));
  ASSERT_TRUE(PumpUntil(All(), [&] { return ali.Saw("entered Badr"); }));
  const std::string badrsId = LeaveAsInactive(All(), badr, ali);

  // One who comes back as Badr is a stranger to the service: it needs the password, and takes the free seat under
  // its own id, so that its calls are its own.
  Player& impostor = Connected("Badr");
  // A property named id is ordinary data. It has no bearing on who the service takes the player
  // for.
  impostor.client.SetOwnProperties({{"id", badrsId}});
  ASSERT_TRUE(impostor.client.Join("Club", ""));
  ASSERT_TRUE(PumpUntil(All(), [&] { return impostor.Saw("join failed 3"); }));
  ASSERT_TRUE(impostor.client.Join("Club", "secret"));
  // The list shows two players although three seats are taken: a kept seat counts against the
  // limit, but its absent player is not listed.
  ASSERT_TRUE(PumpUntil(All(), [&] { return impostor.Saw("joined Club") && ali.client.Players().size() == 2; }));
  EXPECT_FALSE(ali.client.FindPlayer(badrsId));
  // The arguments carry Badr's id, yet the sender's identity comes from the connection.
  // Player::OnCall compares the two ids when the call arrives.
  impostor.Call(SceneView, "Recieve", To::AllViaServer, {std::string("salam"), badrsId});
  ASSERT_TRUE(PumpUntil(All(), [&] { return ali.Traffic().size() == 1; }));
  EXPECT_EQ(ali.client.FindPlayer(impostor.Number())->userId, impostor.client.LocalPlayer().userId);

  // Badr's seat is still his: the room is full for anyone else, and he needs no password.
  Player& carim = Connected("Carim");
  // The password is right, but Ali, the impostor and Badr's kept seat fill all three places.
  ASSERT_TRUE(carim.client.Join("Club", "secret"));
  ASSERT_TRUE(PumpUntil(All(), [&] { return carim.Saw("join failed 1"); }));
  ASSERT_TRUE(badr.client.Join("Club", ""));
  ASSERT_TRUE(PumpUntil(All(), [&] { return badr.Saw("joined Club") && ali.client.FindPlayer(badrsId); }));
  EXPECT_EQ(ali.client.Players().size(), 3u);
}

TEST_P(RoomRulesTest, OnePlayerKeepsOneSeatAtMostAndNoneOnceDisconnected) {
  Player& ali = Connected("Ali");
  // Each room has room for its host and one more, so a single kept seat is enough to fill it.
  ASSERT_TRUE(ali.client.Create("North", {.maxPlayers = 2}));
  Player& badr = Connected("Badr");
  ASSERT_TRUE(badr.client.Create("South", {.maxPlayers = 2}));
  ASSERT_TRUE(PumpUntil(All(), [&] { return ali.client.State() == RoomsState::InRoom; }));
  ASSERT_TRUE(PumpUntil(All(), [&] { return badr.client.State() == RoomsState::InRoom; }));
  // Mallory goes from room to room and leaves each as inactive, as though to hold a seat in every one.
  Player& mallory = Connected("Mallory");
  for (Player* host : {&ali, &badr}) {
    ASSERT_TRUE(mallory.client.Join(host->client.Room().name, ""));
    ASSERT_TRUE(PumpUntil(All(), [&] { return mallory.client.State() == RoomsState::InRoom; }));
    LeaveAsInactive(All(), mallory, *host);
  }
  // Her seat in the first went when she entered the second, and the second's goes with her connection.
  Player& carim = Connected("Carim");
  ASSERT_TRUE(carim.client.Join("North", ""));
  // Waits for any outcome, so a wrong refusal shows up at once as a wrong state and not as a
  // timeout.
  ASSERT_TRUE(PumpUntil(All(), [&] { return carim.client.State() != RoomsState::Joining; }));
  EXPECT_EQ(carim.client.State(), RoomsState::InRoom);
  Player& dana = Connected("Dana");
  // Mallory's second seat is still kept here, which shows that it is the disconnect below that
  // frees it.
  ASSERT_TRUE(dana.client.Join("South", ""));
  ASSERT_TRUE(PumpUntil(All(), [&] { return dana.Saw("join failed 1"); }));
  mallory.client.Disconnect();
  ASSERT_TRUE(PumpUntil(All(), [&] { return mallory.Saw("disconnected 0"); }));
  // The service learns of the lost connection at a moment the test cannot see, so Dana keeps
  // asking for up to five seconds.
  EXPECT_TRUE(JoinsAgainAndAgain(All(), dana, "South", "", 5));
}

/// Seats kept for so short a time that a test sees them run out.
class KeptSeatTest : public RoomsTest {
 protected:
  // Long enough for Dana's refusal and Ali's return to happen while the seat is still kept, and
  // short enough to wait out.
  static constexpr double KeptSeconds = 4;
  KeptSeatTest() : RoomsTest(KeptSeconds) {}
};
INSTANTIATE_TEST_SUITE_P(Ways, KeptSeatTest, testing::Values(Way::Embedded, Way::Served),
                         [](const auto& info) { return Name(info.param); });

TEST_P(KeptSeatTest, AnInactiveLeaverKeepsASeatWithoutThePasswordAndTheRoomUntilItRunsOut) {
  Player &ali = Connected("Ali"), &carim = Connected("Carim"), &dana = Connected("Dana"), &badr = Connected("Badr");
  // Badr stays in the lobby throughout and is the witness for what becomes of the room once nobody
  // is left in it.
  ASSERT_TRUE(badr.client.JoinLobby());
  ASSERT_TRUE(ali.client.Create("Duel", {.maxPlayers = 2, .properties = {{RoomPasswordKey, std::string("SECRET")}}}));
  ASSERT_TRUE(PumpUntil(All(), [&] { return ali.client.State() == RoomsState::InRoom; }));
  ASSERT_TRUE(carim.client.Join("Duel", "secret"));
  ASSERT_TRUE(PumpUntil(All(), [&] { return carim.Saw("joined Duel"); }));

  // Away, Ali's seat stays: nobody else takes it, and Ali needs no password to come back.
  LeaveAsInactive(All(), ali, carim);
  ASSERT_TRUE(dana.client.Join("Duel", "secret"));
  ASSERT_TRUE(PumpUntil(All(), [&] { return dana.Saw("join failed 1"); }));
  ASSERT_TRUE(ali.client.Join("Duel", ""));
  // Carim came in after Ali had created the room, so "entered Ali" can only mean her return.
  ASSERT_TRUE(PumpUntil(All(), [&] { return ali.Saw("joined Duel") && carim.Saw("entered Ali"); }));

  // Away for longer than that, the seat is free for anyone, and Ali finds the room full.
  LeaveAsInactive(All(), ali, carim);
  const auto left = std::chrono::steady_clock::now();
  // The time allowed goes well beyond the kept time, so a slow machine does not fail the test. The
  // check after it makes sure that the seat was not given away early.
  ASSERT_TRUE(JoinsAgainAndAgain(All(), dana, "Duel", "secret", KeptSeconds + 15));
  EXPECT_GE(std::chrono::steady_clock::now() - left, std::chrono::duration<double>(KeptSeconds));
  // Carim and Dana hold both seats now, so even the right password does not help.
  ASSERT_TRUE(ali.client.Join("Duel", "secret"));
  ASSERT_TRUE(PumpUntil(All(), [&] { return ali.Saw("join failed 1"); }));

  // All gone, the room waits for Ali alone, and then goes.
  ASSERT_TRUE(dana.client.Leave());
  ASSERT_TRUE(PumpUntil(All(), [&] { return carim.Saw("left Dana"); }));
  ASSERT_TRUE(ali.client.Join("Duel", "secret"));
  ASSERT_TRUE(PumpUntil(All(), [&] { return ali.client.State() == RoomsState::InRoom; }));
  LeaveAsInactive(All(), ali, carim);
  ASSERT_TRUE(carim.client.Leave());
  // Nobody is in the room, but Ali's kept seat holds it open: it is listed with no players and
  // without the removed mark until the seat runs out.
  ASSERT_TRUE(PumpUntil(All(), [&] { return badr.Saw("listed Duel 0/2 locked"); }));
  ASSERT_TRUE(PumpUntil(All(), [&] { return badr.Saw("listed Duel 0/2 locked removed"); }, KeptSeconds + 15));
  ASSERT_TRUE(ali.client.Join("Duel", ""));
  // With the seat gone the room is gone too, so joining it by name finds nothing.
  ASSERT_TRUE(PumpUntil(All(), [&] { return ali.Saw("join failed 0"); }));

  // Leaving as before keeps nothing.
  ASSERT_TRUE(carim.client.Create("Open", {.maxPlayers = 1}));
  ASSERT_TRUE(PumpUntil(All(), [&] { return carim.Saw("joined Open"); }));
  // A plain Leave keeps no seat, so the empty room is removed.
  ASSERT_TRUE(carim.client.Leave());
  ASSERT_TRUE(PumpUntil(All(), [&] { return badr.Saw("listed Open 0/1 removed"); }));
}

TEST_P(RoomRulesTest, DifferentVersionsNeverMeet) {
  // Joins with the default version, 2.2.5, and the other player with 2.2.4.
  InHall("Ali");
  Player& old = Connected("Old", "2.2.4");
  ASSERT_TRUE(old.client.JoinLobby());
  ASSERT_TRUE(PumpUntil(All(), [&] { return old.Saw("joined lobby"); }));
  ASSERT_TRUE(old.client.Join("Hall", ""));
  // The refusal is the one given for a room that does not exist, so an older client learns nothing
  // of the rooms of another version.
  ASSERT_TRUE(PumpUntil(All(), [&] { return old.Saw("join failed 0"); }));
  EXPECT_THAT(old.seen, Not(Contains(testing::StartsWith("listed"))));
}

TEST_P(RoomRulesTest, LeavingCallsOffAJoinAndDisconnectingIsAsynchronous) {
  InHall("Ali");
  Player& badr = Connected("Badr");
  ASSERT_TRUE(badr.client.JoinLobby());
  ASSERT_TRUE(PumpUntil(All(), [&] { return badr.Saw("joined lobby"); }));
  ASSERT_TRUE(badr.client.Join("Hall", ""));
  // Nothing is delivered between Join and Leave, so the join is still under way when it is called
  // off.
  ASSERT_TRUE(badr.client.Leave());
  // Badr has reached the master once already, on connecting. Only as the newest line, after
  // "joined lobby", does it show that he is back.
  ASSERT_TRUE(PumpUntil(All(), [&] { return badr.Saw("reached master") && badr.seen.back() == "reached master"; }));
  EXPECT_EQ(badr.client.State(), RoomsState::OnMaster);
  EXPECT_THAT(badr.seen, Not(Contains("joined Hall")));

  badr.client.Disconnect();
  EXPECT_TRUE(badr.client.State() != RoomsState::Disconnected);
  EXPECT_THAT(badr.seen, Not(Contains(testing::StartsWith("disconnected"))));
  ASSERT_TRUE(PumpUntil(All(), [&] { return badr.Saw("disconnected 0"); }));
  EXPECT_EQ(badr.client.State(), RoomsState::Disconnected);
}

TEST_P(RoomRulesTest, AMalformedOrOversizedMessageDropsOnlyItsSender) {
  Player& ali = InHall("Ali");
  Player& badr = InHall("Badr");
  // Each message gets a fresh connection, since the service ends it. Ali and Badr are pumped
  // meanwhile and must come through all of them.
  const auto send = [&](transport::Message message, bool greet) { ExpectDropped(service, All(), message, greet); };
  send({200, {1, 2, 3}}, true);                                          // no such type
  send({Encode(Call{}).type, {0x80}}, true);                             // cut short
  send(Encode(JoinLobby{}), false);                                      // out of turn: before Hello
  send({Encode(Ping{}).type, std::vector<std::uint8_t>(40'000)}, true);  // past the size bound
  // A valid message with one byte added: reading the fields is not enough, the whole body must be
  // used up.
  transport::Message longer = Encode(Ping{1});
  longer.body.push_back(0);
  send(longer, true);  // bytes left over

  // A member that floods, or sends what no client would, is dropped, and the room goes on without it.
  Player& carim = InHall("Carim");
  Player& dana = InHall("Dana");
  carim.Call(SceneView, "Nonsense", static_cast<To>(9));
  // 2000 writes go out with no pause between them, unlike the paced floods in the tests above, so
  // the service drops the sender for its rate.
  for (int i = 0; i < 2000; ++i) dana.client.SetOwnProperties({{"r", i % 2 == 0}});
  // The room may tell Ali before the dropped clients hear of it themselves: wait for both sides.
  ASSERT_TRUE(PumpUntil(All(), [&] { return ali.Saw("left Carim") && ali.Saw("left Dana"); }));
  EXPECT_TRUE(PumpUntil(All(), [&] { return carim.Saw("disconnected 2") && dana.Saw("disconnected 2"); }));

  ali.Call(SceneView, "StillHere", To::AllViaServer);
  ASSERT_TRUE(PumpUntil(All(), [&] { return badr.Saw("call StillHere() from Ali master"); }));
  // Five stray connections and two members have been dropped by now, and the room still holds
  // exactly Ali and Badr.
  EXPECT_EQ(ali.client.State(), RoomsState::InRoom);
  EXPECT_EQ(badr.client.Players().size(), 2u);
}

TEST_P(RoomRulesTest, TheNicknameAndOwnPropertiesTravelWithTheJoin) {
  Player& ali = InHall("Ali");
  Player& badr = Connected("Badr");
  badr.client.SetOwnProperties({{"i", 1}, {"f", std::string("voice-badr")}});
  badr.client.SetOwnProperties({{"r", true}});
  badr.client.SetOwnProperties({{"r", NetValue()}});
  // Outside a room there is no echo to wait for: the client merges the three writes itself, and r
  // is gone again before the join.
  EXPECT_EQ(badr.client.LocalPlayer().properties, (NetProperties{{"i", 1}, {"f", std::string("voice-badr")}}));
  ASSERT_TRUE(badr.client.Join("Hall", ""));
  ASSERT_TRUE(PumpUntil(All(), [&] { return ali.Saw("entered Badr"); }));
  const RoomPlayer* seen = ali.client.FindPlayer(badr.client.LocalPlayer().userId);
  // Must stop the test on failure, because the lines below read through this pointer.
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->properties, badr.client.LocalPlayer().properties);
  // Ali created the room and is number 1, so the next to enter is number 2.
  EXPECT_EQ(seen->number, 2);
  EXPECT_FALSE(badr.client.IsMaster());
  EXPECT_TRUE(ali.client.IsMaster());
}

TEST_P(RoomsTest, TheSharedClockAgreesAndNeverRunsBackwards) {
  Player& ali = Connected("Ali");
  Player& badr = Connected("Badr");
  // Gives both clients time to settle on the service's clock before they are compared.
  Pump(All(), 0.5);
  double last = 0;
  for (int i = 0; i < 20; ++i) {
    const double a = ali.client.SharedTime(), b = badr.client.SharedTime();
    EXPECT_NEAR(a, b, 0.05);
    // Equal readings are allowed between turns, but a later one must not be smaller, even when the
    // client corrects its clock.
    EXPECT_GE(a, last);
    last = a;
    Pump(All(), 0.01);
  }
}

TEST(RoomsConnectionTest, AConnectionThatCannotBeMadeReportsADisconnect) {
  // The server is a temporary that ends with this statement, so nothing listens on its port
  // afterwards.
  const int port = TestServer().Port();  // free once its server has stopped
  RoomClient client([port] { return transport::Dial("127.0.0.1", port, transport::Service::Rooms, 0.3); });
  std::vector<DisconnectCause> causes;
  Object owner;
  client.Events().disconnected.Subscribe(&owner, [&](DisconnectCause cause) { causes.push_back(cause); });
  ASSERT_TRUE(client.Connect("2.2.5"));
  // A second Connect is refused while the first is still under way, and does not disturb it.
  EXPECT_FALSE(client.Connect("2.2.5"));
  EXPECT_EQ(client.State(), RoomsState::Connecting);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // There is no Player here to pump, so the client is served by hand until it reports, for five
  // seconds at most.
  while (causes.empty() && std::chrono::steady_clock::now() < deadline) {
    client.Deliver();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Exactly one report is expected, with its own cause: a service that was not reached is told
  // apart from a connection that was lost.
  EXPECT_THAT(causes, ElementsAre(DisconnectCause::Unreachable));
  EXPECT_EQ(client.State(), RoomsState::Disconnected);
}

}  // namespace
}  // namespace tavix::services::rooms

namespace tavix::services::rooms {
namespace {

TEST(RoomServerTest, TheLobbysFirstListComesWholeHoweverManyRoomsThereAre) {
  Service service(Way::Embedded);
  constexpr int Many = 1100;  // more than one message may list
  std::deque<Player> hosts;
  for (int i = 0; i < Many; ++i) {
    Player& host = hosts.emplace_back(service, fmt::format("Host {}", i));
    ASSERT_TRUE(host.client.Connect("2.2.5"));
    // On the loopback a single Deliver is enough to reach the master server, so the hosts need no
    // waiting. Create would fail if it were not.
    host.client.Deliver();
    // Four digits with leading zeros make the order of the names the same as the order of
    // creation, so Room 1099 comes last either way.
    ASSERT_TRUE(host.client.Create(fmt::format("Room {:04}", i), {}));
  }
  Player visitor(service, "Visitor");
  ASSERT_TRUE(visitor.client.Connect("2.2.5"));
  visitor.client.Deliver();
  ASSERT_TRUE(visitor.client.JoinLobby());
  visitor.client.Deliver();
  // Leaves just the listings, so the count below is the number of rooms announced.
  std::erase_if(visitor.seen, [](const std::string& line) { return !line.starts_with("listed"); });
  ASSERT_EQ(visitor.seen.size(), static_cast<std::size_t>(Many));
  EXPECT_EQ(visitor.seen.back(), "listed Room 1099 1/8");
}

TEST(RoomServerTest, AConnectionThatNeverSaysHelloIsDropped) {
  RoomServer server(0.2);
  const auto loopback = transport::Loopback::Make(server);
  const std::unique_ptr<transport::Link> silent = loopback->Open();
  // Longer than the 0.2 seconds allowed for a greeting. The second connection is opened only after
  // this wait, so its own time has hardly begun.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const std::unique_ptr<transport::Link> greeting = loopback->Open();
  greeting->Send(transport::Lane::Reliable, Encode(Hello{"2.2.5", 0}));
  std::vector<transport::Arrival::Kind> kinds;
  while (const auto arrival = silent->Receive()) kinds.push_back(arrival->kind);
  // Opened and then closed, with nothing received in between. The one that greeted gets an answer
  // instead.
  EXPECT_THAT(kinds, ElementsAre(transport::Arrival::Kind::Opened, transport::Arrival::Kind::Closed));
  kinds.clear();
  while (const auto arrival = greeting->Receive()) kinds.push_back(arrival->kind);
  EXPECT_THAT(kinds, ElementsAre(transport::Arrival::Kind::Opened, transport::Arrival::Kind::Received));
}

TEST(RoomServerTest, OneMachinesConnectionsLeaveRoomForEveryoneElse) {
  Service service(Way::Served);
  // A hostile machine at another loopback address asks for as many connections as the server could ever hold, and
  // greets on each so that none is dropped for silence.
  transport::InitialiseEnet();
  ENetAddress local{}, target{};
  // The second loopback address makes these connections count apart from those of the player
  // below, who dials from the usual one.
  ASSERT_EQ(enet_address_set_host_ip(&local, "127.0.0.2"), 0);
  ASSERT_EQ(enet_address_set_host_ip(&target, "127.0.0.1"), 0);
  target.port = static_cast<enet_uint16>(service.Port());
  // More than the server has room for, each dialled again when it fails, as a hostile machine would.
  constexpr std::size_t Asked = 4095;
  ENetHost* hostile = enet_host_create(&local, Asked, transport::ChannelCount, 0, 0);
  ASSERT_TRUE(hostile);
  const auto dial = [&] {
    // ENet carries this last number along with the connection request, and it tells the server
    // which service is wanted.
    enet_host_connect(hostile, &target, transport::ChannelCount, static_cast<enet_uint32>(transport::Service::Rooms));
  };
  for (std::size_t i = 0; i < Asked; ++i) dial();
  const transport::Message hello = Encode(Hello{"2.2.5", 0});
  std::size_t held = 0, redials = 0;
  const auto serveHostile = [&](double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    ENetEvent event;
    while (std::chrono::steady_clock::now() < until) {
      // ENet does its work only inside this call, so connecting, answering and staying connected
      // all depend on its being made again and again.
      while (enet_host_service(hostile, &event, 1) > 0) {
        if (event.type == ENET_EVENT_TYPE_CONNECT) {
          ++held;
          // Marks the peer as one that got in. ENet also reports a disconnect for an attempt that
          // never succeeded, and only marked peers may lower the count.
          event.peer->data = event.peer;
          // The message is framed by hand: one byte for the type, then the body. Once the packet
          // is sent, ENet owns it and frees it.
          ENetPacket* packet = enet_packet_create(nullptr, hello.body.size() + 1, ENET_PACKET_FLAG_RELIABLE);
          packet->data[0] = hello.type;
          std::ranges::copy(hello.body, packet->data + 1);
          enet_peer_send(event.peer, 0, packet);
        } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
          if (event.peer->data != nullptr) --held;
          event.peer->data = nullptr;
          // Failed attempts are dialled again, but only up to a fixed number, so the rush comes to
          // an end.
          if (redials++ < 4 * Asked) dial();
        } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
          // A received packet belongs to the receiver, who has to free it.
          enet_packet_destroy(event.packet);
        }
      }
    }
  };
  // Until no more come.
  for (std::size_t before = 0; held != before || held == 0;) {
    // Another round follows as long as the last one changed the number held, or while none is held
    // yet. A full 1.5 seconds without change counts as settled.
    before = held;
    serveHostile(1.5);
    if (held >= Asked) break;
  }
  // A household's worth, and no more.
  EXPECT_GE(held, 16u);
  // The bound is taken from the transport's own default limits, so the test follows along when
  // they change.
  EXPECT_LE(held, transport::Limits{}.connectionsPerAddress);

  // Meanwhile a player from elsewhere gets in, and plays.
  Player player(service, "Ali");
  ASSERT_TRUE(player.client.Connect("2.2.5"));
  bool reached = false;
  for (int i = 0; i < 80 && !reached; ++i) {
    // The crowded address stays active while the player connects, so the player gets in against
    // live pressure. 80 turns of 0.05 seconds allow about four seconds.
    serveHostile(0.05);
    player.client.Deliver();
    reached = player.client.State() == RoomsState::OnMaster;
  }
  EXPECT_TRUE(reached);
  enet_host_destroy(hostile);
}

}  // namespace
}  // namespace tavix::services::rooms
