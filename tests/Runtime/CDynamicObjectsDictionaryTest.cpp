/*
 * Checks a dictionary that stores dynamic objects by name, owned or not, and tells listeners about
 * each addition and removal. The listeners record what an event hands them and look the name up
 * again during the call, which pins down the order of steps: an added object can already be found,
 * and a removed one can still be found. Other tests let a listener change the dictionary in the
 * middle of a removal. Destructor counters show which objects the dictionary destroyed.
 */
#include "Zorvik/Core/TArgCommand.h"
#include "Zorvik/Runtime/CDynamicObject.h"
#include "Zorvik/Runtime/CDynamicObjectsDictionary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Zorvik;
using Runtime::CDynamicObjectsDictionary;
using Runtime::IDynamicObject;
using Entry = Runtime::IConstDynamicObjectsDictionary::Entry;

namespace {

// A dynamic object that counts its destruction.
class CCounted : public Runtime::CDynamicObject {
public:
    explicit CCounted(int& destroyed) : m_destroyed(destroyed) {}
    ~CCounted() override { ++m_destroyed; }

private:
    int& m_destroyed;
};

// The name is copied because the dictionary's own text may be freed once the entry is removed. The
// raw pointer is kept beside it for tests that need the address of the stored text.
struct CHeard {
    std::string name;
    IDynamicObject* object;
    bool stillFound; // the dictionary still gave the object under that name
    const char* namePointer;
};

// Records what an event hands its listeners, and can act on the dictionary meanwhile.
class CListener {
public:
    // The command is built before it is registered, and the event then holds its address, so a
    // listener must stay where it was constructed.
    CListener(CDynamicObjectsDictionary& dictionary, CDynamicObjectsDictionary::EntryEvent* event)
        : m_dictionary(dictionary), m_event(event), m_command(this, &CListener::OnEntry)
    {
        m_event->AddListener(&m_command);
    }
    // Uses the event, so the listener has to be destroyed before the dictionary that the event
    // belongs to.
    ~CListener() { m_event->RemoveListener(&m_command); }

    bool OnEntry(const Entry& entry)
    {
        // Recorded before the action runs, since an action may remove the entry and with it the
        // text that entry.name points to.
        heard.push_back({entry.name, entry.object, m_dictionary.GetObject(entry.name) == entry.object, entry.name});
        if (action)
            action(entry);
        return true;
    }

    std::vector<CHeard> heard;
    std::function<void(const Entry&)> action;

private:
    CDynamicObjectsDictionary& m_dictionary;
    CDynamicObjectsDictionary::EntryEvent* m_event;
    Core::TArgCommand<CListener, const Entry&> m_command;
};

class DynamicObjectsDictionaryTest : public testing::Test {
protected:
    // Declared first, so it is constructed before the listeners subscribe and destroyed after they
    // have unsubscribed.
    CDynamicObjectsDictionary dictionary;
    CListener added{dictionary, dictionary.GetObjectAddedEvent()};
    CListener removed{dictionary, dictionary.GetObjectRemovedEvent()};
};

TEST_F(DynamicObjectsDictionaryTest, AddingANewNameNotifiesWithTheStoredName)
{
    int destroyed = 0;
    auto* object = new CCounted(destroyed);
    std::string name = "meter";
    EXPECT_TRUE(dictionary.AddObject(name.c_str(), object, true));

    ASSERT_EQ(added.heard.size(), 1u);
    EXPECT_EQ(added.heard[0].name, "meter");
    EXPECT_EQ(added.heard[0].object, object);
    EXPECT_TRUE(added.heard[0].stillFound);
    EXPECT_NE(added.heard[0].namePointer, name.c_str()) << "the dictionary keeps its own copy";
    // Overwrites the caller's text after the call; "meter" must still be found, which it could not
    // be if the dictionary had kept the caller's pointer.
    name = "other";
    EXPECT_EQ(dictionary.GetObject("meter"), object);
    EXPECT_EQ(dictionary.GetObject("Meter"), nullptr);
    EXPECT_EQ(dictionary.GetObject(nullptr), nullptr);
}

TEST_F(DynamicObjectsDictionaryTest, ATakenNameKeepsTheFirstObject)
{
    struct {
        const char* shows;
        bool owned;
        int expectedDestroyed;
    } const cases[] = {
        {"an owned second object is destroyed", true, 1},
        {"a second object not owned stays alive", false, 0},
    };
    int firstDestroyed = 0;
    auto* first = new CCounted(firstDestroyed);
    ASSERT_TRUE(dictionary.AddObject("knob", first, true));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shows);
        int destroyed = 0;
        CCounted* second = new CCounted(destroyed);
        // A refused object follows the flag it was offered with: the dictionary destroys it when
        // offered as owned, otherwise it remains the caller's to delete.
        EXPECT_FALSE(dictionary.AddObject("knob", second, c.owned));
        EXPECT_EQ(destroyed, c.expectedDestroyed);
        if (!c.owned)
            delete second;
    }
    // Here the refused object is the stored one. Destroying it as a refused owned object would
    // leave a dead pointer under "knob", so this case must destroy nothing.
    EXPECT_FALSE(dictionary.AddObject("knob", first, true)) << "the stored object offered again";
    EXPECT_EQ(firstDestroyed, 0);
    EXPECT_EQ(dictionary.GetObject("knob"), first);
    // Four offers were made under this name, and only the accepted one raised an event.
    EXPECT_EQ(added.heard.size(), 1u);
}

TEST_F(DynamicObjectsDictionaryTest, NullNamesAndObjectsAreRefused)
{
    int destroyed = 0;
    // Ownership passes with the call even when the name is null, so the refused object is
    // destroyed rather than leaked.
    EXPECT_FALSE(dictionary.AddObject(nullptr, new CCounted(destroyed), true));
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(dictionary.AddObject("empty", nullptr, true));
    EXPECT_EQ(dictionary.GetObject("empty"), nullptr);
    EXPECT_TRUE(added.heard.empty());

    dictionary.RemoveObject(nullptr);
    dictionary.RemoveObject("absent");
    // Starts as true so that a detach which finds nothing and still writes false would be noticed.
    bool owned = true;
    EXPECT_EQ(dictionary.DetachObject(nullptr, &owned), nullptr);
    EXPECT_EQ(dictionary.DetachObject("absent", &owned), nullptr);
    EXPECT_TRUE(owned) << "left untouched";
    EXPECT_TRUE(removed.heard.empty());
}

TEST_F(DynamicObjectsDictionaryTest, RemovingNotifiesWhileTheObjectIsStillThere)
{
    int ownedDestroyed = 0;
    int sharedDestroyed = 0;
    IDynamicObject* owned = new CCounted(ownedDestroyed); // compared after it died: no cast then
    CCounted shared(sharedDestroyed);
    ASSERT_TRUE(dictionary.AddObject("owned", owned, true));
    ASSERT_TRUE(dictionary.AddObject("shared", &shared, false));

    dictionary.RemoveObject("owned");
    dictionary.RemoveObject("shared");

    ASSERT_EQ(removed.heard.size(), 2u);
    EXPECT_EQ(removed.heard[0].name, "owned");
    EXPECT_EQ(removed.heard[0].object, owned);
    // The event comes before the entry is taken out, so a listener can still look the object up by
    // name.
    EXPECT_TRUE(removed.heard[0].stillFound);
    EXPECT_TRUE(removed.heard[1].stillFound);
    EXPECT_EQ(dictionary.GetObject("owned"), nullptr);
    EXPECT_EQ(dictionary.GetObject("shared"), nullptr);
    // Both entries are gone, but only the one added as owned was destroyed with its entry.
    EXPECT_EQ(ownedDestroyed, 1);
    EXPECT_EQ(sharedDestroyed, 0);
}

TEST_F(DynamicObjectsDictionaryTest, DetachingHandsBackTheObjectAndItsOwnership)
{
    for (bool ownedWhenAdded : {true, false}) {
        SCOPED_TRACE(ownedWhenAdded ? "added owned" : "added not owned");
        int destroyed = 0;
        auto* object = new CCounted(destroyed);
        // The same name is used in both rounds, which works only because the first round's detach
        // freed it.
        ASSERT_TRUE(dictionary.AddObject("graph", object, ownedWhenAdded));
        removed.heard.clear();

        // Starts as the opposite of the expected answer, so the check passes only if the detach
        // wrote the flag.
        bool owned = !ownedWhenAdded;
        EXPECT_EQ(dictionary.DetachObject("graph", &owned), object);
        EXPECT_EQ(owned, ownedWhenAdded);
        EXPECT_EQ(destroyed, 0);
        ASSERT_EQ(removed.heard.size(), 1u);
        EXPECT_TRUE(removed.heard[0].stillFound);
        EXPECT_EQ(dictionary.DetachObject("graph", &owned), nullptr) << "a second detach finds nothing";
        // After a detach the dictionary no longer has a part in the object's life, so the test
        // deletes it in both rounds.
        delete object;
    }
}

// Uses a plain command instead of the listener class, whose destructor would reach for the event
// of a dictionary that is already gone.
TEST(CDynamicObjectsDictionary, DestroyingNotifiesEveryRemainingObject)
{
    struct CRecorder {
        bool OnRemoved(const Entry& entry)
        {
            names.push_back(entry.name);
            stillFound.push_back(dictionary->GetObject(entry.name) == entry.object);
            return true;
        }
        CDynamicObjectsDictionary* dictionary = nullptr;
        std::vector<std::string> names;
        std::vector<bool> stillFound;
    } recorder;
    // The command outlives the dictionary, which forgets it when it dies.
    Core::TArgCommand<CRecorder, const Entry&> command(&recorder, &CRecorder::OnRemoved);
    int destroyed = 0;
    CCounted shared(destroyed);

    // Allocated on the heap so that its destruction is a step of the test, with the recorder still
    // there to be examined afterwards.
    auto* dictionary = new CDynamicObjectsDictionary;
    recorder.dictionary = dictionary;
    dictionary->GetObjectRemovedEvent()->AddListener(&command);
    ASSERT_TRUE(dictionary->AddObject("a", new CCounted(destroyed), true));
    ASSERT_TRUE(dictionary->AddObject("b", new CCounted(destroyed), true));
    ASSERT_TRUE(dictionary->AddObject("c", &shared, false));
    delete dictionary;

    // Sorted because the test does not fix the order in which the remaining objects are announced.
    std::sort(recorder.names.begin(), recorder.names.end());
    EXPECT_EQ(recorder.names, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(recorder.stillFound, std::vector<bool>(3, true));
    // "a" and "b" were owned; "c" is a local object that adds its own count only when the test
    // returns.
    EXPECT_EQ(destroyed, 2);
}

TEST_F(DynamicObjectsDictionaryTest, ListenersMayRemoveEntriesWhileObjectsAreRemoved)
{
    int destroyed = 0;
    for (const char* name : {"a", "b", "c", "d"})
        ASSERT_TRUE(dictionary.AddObject(name, new CCounted(destroyed), true));
    // Removing one object takes a second one with it, and the entry being removed again.
    removed.action = [&](const Entry& entry) {
        // Copied first, because the next line frees the text behind entry.name while the name is
        // still needed to choose the second victim. For "c" the listener removes "c" and then "a";
        // for "a" it removes "a" and then "b".
        const std::string name = entry.name;
        dictionary.RemoveObject(name.c_str());
        dictionary.RemoveObject(name == "a" ? "b" : "a");
    };
    // The acting listener is skipped by the removals it makes; this one hears them all.
    CListener bystander(dictionary, dictionary.GetObjectRemovedEvent());
    dictionary.RemoveAllObjects();

    // Four objects and four destructions: nested removals of the same entry must not destroy an
    // object twice.
    EXPECT_EQ(destroyed, 4);
    std::unique_ptr<Containers::IConstValueIterator<const char*>> names(dictionary.BuildNamesIterator());
    names->MoveToBegin();
    EXPECT_TRUE(names->IsAtEnd());
    std::vector<std::string> heard;
    for (const CHeard& entry : bystander.heard)
        heard.push_back(entry.name);
    std::sort(heard.begin(), heard.end());
    // A name can be heard more than once, from a nested removal and from the one that was under
    // way, so repeats are dropped before comparing.
    heard.erase(std::unique(heard.begin(), heard.end()), heard.end());
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(DynamicObjectsDictionaryTest, ARemovalNamedByTheStoredNameTellsEveryListenerTheName)
{
    int destroyed = 0;
    ASSERT_TRUE(dictionary.AddObject("slider", new CCounted(destroyed), true));
    // The caller passes the dictionary's own copy of the name, which the first listener's
    // removal of the entry frees before the listeners after it hear of the removal.
    const char* storedName = added.heard.at(0).namePointer;
    removed.action = [&](const Entry& entry) { dictionary.RemoveObject(entry.name); };
    CListener bystander(dictionary, dictionary.GetObjectRemovedEvent());
    // The outer removal must not read the name through this pointer once the nested one has freed
    // it; the bystander would then be handed a dead text.
    dictionary.RemoveObject(storedName);

    EXPECT_EQ(destroyed, 1);
    ASSERT_EQ(bystander.heard.size(), 2u) << "the nested removal and the one that started it";
    for (const CHeard& heard : bystander.heard)
        EXPECT_EQ(heard.name, "slider");
}

TEST_F(DynamicObjectsDictionaryTest, IteratorsWalkEveryObjectOnce)
{
    int destroyed = 0;
    std::vector<IDynamicObject*> objects;
    for (const char* name : {"x", "y", "z"}) {
        objects.push_back(new CCounted(destroyed));
        ASSERT_TRUE(dictionary.AddObject(name, objects.back(), true));
    }
    // The Build functions hand their iterators over to the caller, hence the smart pointers. Each
    // iterator is moved to the beginning before it is read.
    std::unique_ptr<Containers::IIterator<IDynamicObject>> items(dictionary.BuildIterator());
    std::unique_ptr<Containers::IConstIterator<IDynamicObject>> constItems(dictionary.BuildConstIterator());
    std::unique_ptr<Containers::IConstValueIterator<const char*>> names(dictionary.BuildNamesIterator());
    std::vector<IDynamicObject*> seen;
    std::vector<const IDynamicObject*> constSeen;
    std::vector<std::string> seenNames;
    for (items->MoveToBegin(); !items->IsAtEnd(); items->MoveNext())
        seen.push_back(items->GetItem());
    for (constItems->MoveToBegin(); !constItems->IsAtEnd(); constItems->MoveNext())
        constSeen.push_back(constItems->GetItem());
    for (names->MoveToBegin(); !names->IsAtEnd(); names->MoveNext()) {
        seenNames.push_back(names->GetValue());
        // The names walked must also work as keys for a lookup.
        EXPECT_NE(dictionary.GetObject(names->GetValue()), nullptr);
    }
    // All lists are sorted before comparing, so the walks may go in any order but must neither
    // skip nor repeat an object.
    std::sort(objects.begin(), objects.end());
    std::sort(seen.begin(), seen.end());
    std::sort(constSeen.begin(), constSeen.end());
    std::sort(seenNames.begin(), seenNames.end());
    EXPECT_EQ(seen, objects);
    EXPECT_EQ(constSeen, std::vector<const IDynamicObject*>(objects.begin(), objects.end()));
    EXPECT_EQ(seenNames, (std::vector<std::string>{"x", "y", "z"}));

    dictionary.RemoveAllObjects();
    // A new iterator is built after the removal; on an empty dictionary, moving to the beginning
    // is already the end.
    std::unique_ptr<Containers::IConstValueIterator<const char*>> empty(dictionary.BuildNamesIterator());
    empty->MoveToBegin();
    EXPECT_TRUE(empty->IsAtEnd());
}

} // namespace
