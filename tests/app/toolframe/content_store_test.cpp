// The design-content framework of the tool registry without a design: the
// base's comparison and defaults, the content arrays, the store and the
// "DalContent Tool" that retires it.

#include "app/toolframe/DalContentNames.h"
#include "app/toolframe/EngineObjectTable.h"
#include "app/toolframe/TDalContentArray.h"
#include "app/toolframe/TDalContentCache.h"
#include "app/toolframe/TDalContentTool.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <initializer_list>
#include <map>
#include <memory>
#include <tcl.h>
#include <vector>

namespace {

// The addresses are made up and stand for identities. They may be compared and stored, but reading
// through one would crash.
void* Handle(std::uintptr_t value) {
    return reinterpret_cast<void*>(value);
}

// A content under a scope parent, comparable only with one of an equal scope.
class ScopedContent : public TDalContentBase {
public:
    // Kind 4 is the default; passing 0 makes the content a libset. The path is always four levels
    // deep plus the name, whatever the scope is.
    ScopedContent(void* object, const QString& name, const ScopedContent* scope = nullptr, int kind = 4)
        : TDalContentBase(object, name, QStringLiteral("/sx0/l/c/v/") + name), m_scope(scope), m_kind(kind) {}

    // The interface hands out a non-const pointer although the scope is kept as const here.
    TDalContentBase* GetScopeParent() const override { return const_cast<ScopedContent*>(m_scope); }
    // Two contents without a scope are comparable, and one with a scope is not comparable with one
    // without. Otherwise the scopes are compared by value, so two separate objects that describe
    // the same scope count as one.
    bool IsComparable(const TDalContentBase* other, bool byName) const override {
        const TDalContentBase* theirs = other->GetScopeParent();
        if (m_scope == nullptr || theirs == nullptr) {
            return m_scope == nullptr && theirs == nullptr;
        }
        return m_scope->Compare(theirs, byName) == 0;
    }
    bool IsLibset() const override { return m_kind == 0; }
    int GetKindCode() const override { return m_kind; }

private:
    // Not owned: the scope must outlive the contents that point to it.
    const ScopedContent* m_scope;
    int m_kind;
};

// Files a new content in the store; the content now filed.
TDalContentBase* Store(TDalContentCache& cache, void* object, const QString& name,
                       const ScopedContent* scope = nullptr, int kind = 4) {
    // The cache takes over the new content but may answer an equal one filed earlier, so callers
    // have to go on with the returned pointer.
    return cache.Add(std::make_unique<ScopedContent>(object, name, scope, kind));
}

TEST(DalContentBase, CompareOrdersByKindThenByNameOrByTheWholeHandle) {
    // Handles 2^32 apart: their difference cut to an int would be 0.
    const TDalContentBase low(Handle(0x100000000u), QStringLiteral("Net1"), QStringLiteral("/sx0/a"));
    // The name differs from the first in case alone, so comparing by name gives 0 while comparing
    // by handle tells the two apart.
    const TDalContentBase high(Handle(0x200000000u), QStringLiteral("NET1"), QStringLiteral("/sx0/b"));
    EXPECT_LT(low.Compare(&high, false), 0);
    EXPECT_GT(high.Compare(&low, false), 0);
    EXPECT_EQ(low.Compare(&high, true), 0);
    EXPECT_GT(low.Compare(nullptr, false), 0);
    const ScopedContent instance(Handle(0x100000000u), QStringLiteral("Net1"));
    // Both have the same handle and name, so the result comes from the kinds alone: 4 for the
    // scoped content against the base's 15.
    EXPECT_EQ(instance.Compare(&low, false), 4 - 15);
    EXPECT_FALSE(low.IsSameContent(&high));
    EXPECT_TRUE(low.IsSameContent(&low));
}

TEST(DalContentBase, ValidityDefaultsAndTheSortEntry) {
    // A content is valid with an object and a path together. The lines below take away one at a
    // time, and the last shows that a libset needs no engine object.
    EXPECT_FALSE(TDalContentBase().IsValid());
    EXPECT_TRUE(TDalContentBase(Handle(8), "u1", "/sx0/l/c/v/u1").IsValid());
    EXPECT_FALSE(TDalContentBase(Handle(8), "u1", QString()).IsValid());
    EXPECT_FALSE(TDalContentBase(nullptr, "u1", "/sx0/l/c/v/u1").IsValid());
    EXPECT_TRUE(ScopedContent(nullptr, "sx0", nullptr, 0).IsValid());

    TDalContentBase content(Handle(8), "u1", "/sx0/l/c/v/u1");
    EXPECT_EQ(content.GetKindCode(), 15);
    EXPECT_EQ(content.GetEngineType(), 15);
    // The tool name and "::" go in front of the path; an empty tool name leaves out both.
    EXPECT_EQ(content.GetToolPath("Browser"), "Browser::/sx0/l/c/v/u1");
    EXPECT_EQ(content.GetToolPath(QString()), "/sx0/l/c/v/u1");
    QStringList parts;
    EXPECT_TRUE(content.SplitPath(parts));
    // The path begins with a slash, so the first part is empty and the names start at index 1.
    EXPECT_EQ(parts, (QStringList{"", "sx0", "l", "c", "v", "u1"}));
    QString below = "n";
    // The two results are filled beforehand to show that the call overwrites both, the second with
    // nothing.
    QString prefix = "x";
    QString rest = "y";
    content.GetPathBelowView(below, prefix, rest);
    EXPECT_EQ(prefix, "/sx0/l/c/v");
    EXPECT_TRUE(rest.isEmpty());
    QString name;
    // The base takes the name up to the blank and leaves the cell as the caller set it.
    QString cell = "kept";
    EXPECT_TRUE(content.GetObjectIdKeyword("u7 (and2)", name, cell));
    EXPECT_EQ(name, "u7");
    EXPECT_EQ(cell, "kept");

    // The depth is the number of scope parents above a content: u3 has u2 and u1, which gives 2.
    const ScopedContent top(Handle(1), "u1");
    const ScopedContent middle(Handle(2), "u2", &top);
    const ScopedContent inner(Handle(3), "u3", &middle);
    EXPECT_EQ(inner.GetDepth(), 2);
    EXPECT_EQ(top.GetDepth(), 0);
    content.Reset();
    EXPECT_EQ(content.GetEngineObject(), nullptr);
    EXPECT_TRUE(content.GetName().isEmpty());
    EXPECT_TRUE(content.GetPath().isEmpty());
}

TEST(DalContentNames, DesignNamesStayOneWordThatTclGivesBackUnchanged) {
    // Each name holds something Tcl could treat specially, apart from the first: "[3]" would run a
    // command, "$x" would read a variable, and ";" would end the command.
    for (const QString& name :
         {QStringLiteral(".work.top.rtl.u1"), QStringLiteral(".work.top.rtl.a[3]"), QStringLiteral("a b"),
          QStringLiteral("$x"), QStringLiteral("a{"), QStringLiteral("x;y"), QStringLiteral("a\\")}) {
        const QString word = DesignNameWord(name);
        Tcl_Interp* interp = Tcl_CreateInterp();
        // "set" answers the value it stored, so the result equals the name only if Tcl read the
        // word as a single unchanged argument.
        const QByteArray script = ("set w " + word).toUtf8();
        ASSERT_EQ(Tcl_Eval(interp, script.constData()), TCL_OK) << word.toStdString();
        EXPECT_EQ(QString::fromUtf8(Tcl_GetStringResult(interp)), name);
        Tcl_DeleteInterp(interp);
    }
    // A name without special characters must stay as it is, so that ordinary commands are not
    // cluttered with braces.
    EXPECT_EQ(DesignNameWord(".work.top.rtl.u1"), ".work.top.rtl.u1");
    EXPECT_EQ(DesignNameWord(".work.top.rtl.a[3]"), "{.work.top.rtl.a[3]}");
}

TEST(DalContentArray, UniqueInsertionsByEngineObject) {
    TDalContentBase a(Handle(1), "a", "/sx0/a");
    TDalContentBase b(Handle(2), "b", "/sx0/b");
    TDalContentBase otherA(Handle(1), "a", "/sx0/a");
    TDalContentArray<> array;
    // The answer is the index of the new entry, or -1 when nothing was added. The object a is
    // refused because otherA, with the same handle, is already there.
    EXPECT_EQ(array.AddUnique(&b), 0);
    EXPECT_EQ(array.AddUnique(&otherA), 1);
    EXPECT_EQ(array.AddUnique(&a), -1);
    EXPECT_EQ(array.AddUnique(nullptr), -1);
    EXPECT_EQ(array.GetSize(), 2);
    // The search goes by handle and so finds otherA at index 1. Limited to the first entry, which
    // is b, it finds nothing.
    EXPECT_EQ(array.Find(&a), 1);
    EXPECT_EQ(array.FindInFirst(&a, 1), -1);

    TDalContentArray<> onlyB;
    onlyB.Add(&b);
    TDalContentArray<> aba;
    aba.Add(&a);
    aba.Add(&b);
    aba.Add(&otherA);
    // b is there already and a is added once for its two entries. The answer 1 is the index of the
    // first entry added.
    EXPECT_EQ(onlyB.AppendUnique(aba), 1);
    EXPECT_EQ(onlyB.GetSize(), 2);
    // Appending an array to itself adds nothing.
    EXPECT_EQ(onlyB.AppendUnique(onlyB), -1);
    TDalContentArray<> empty;
    TDalContentArray<> twice;
    twice.Add(&a);
    twice.Add(&a);
    // An empty target takes the other array as it is, so the duplicate inside the source stays and
    // the size becomes 2.
    EXPECT_EQ(empty.AppendUnique(twice), 0);
    EXPECT_EQ(empty.GetSize(), 2);
}

TEST(DalContentArray, EngineListsAndArraysTakeTheEngineObjects) {
    ScopedContent instance(Handle(0x10), "u1");
    ScopedContent net(Handle(0x20), "n1", nullptr, 5);
    TDalContentArray<> array;
    array.Add(&instance);
    array.Add(nullptr);
    array.Add(&net);
    lsList list = lsCreate();
    // Only contents of type 4 are taken, so the net and the null entry are left out.
    array.ToEngineList(&list, 4);
    EXPECT_EQ(lsLength(list), 1);
    // The list is added to, not replaced: the instance from before plus the instance and the net
    // make 3. The null entry is skipped even without a filter.
    array.ToEngineList(&list, -1);
    EXPECT_EQ(lsLength(list), 3);
    lsDestroy(list, nullptr);
    array_t* objects = array_do_alloc(ARRAY_PTR_ELEMENT_SIZE, 1);
    array.ToEngineArray(objects);
    // Unlike the list, the array keeps a null entry, so that positions match those of the
    // contents.
    EXPECT_EQ(objects->num, 3);
    EXPECT_EQ(array_fetch_ptr(objects, 0), Handle(0x10));
    EXPECT_EQ(array_fetch_ptr(objects, 1), nullptr);
    EXPECT_EQ(array_fetch_ptr(objects, 2), Handle(0x20));
    array_free(objects);
}

TEST(DalContentCache, OneContentPerObjectAndScope) {
    TDalContentCache cache;
    TDalContentBase* top = Store(cache, Handle(1), "u1");
    // Store() files ScopedContent objects alone, which makes the cast back valid.
    TDalContentBase* inner = Store(cache, Handle(2), "u2", static_cast<ScopedContent*>(top));
    TDalContentBase* bare = Store(cache, Handle(2), "u2");
    // Handle 2 is filed once below u1 and once without a scope, so the handle alone does not
    // identify a content.
    EXPECT_NE(inner, bare);
    EXPECT_EQ(cache.Find(Handle(2), nullptr), bare);
    // An equal copy of the scope finds the same content.
    const ScopedContent topCopy(Handle(1), "u1");
    EXPECT_EQ(cache.Find(Handle(2), &topCopy), inner);
    const ScopedContent otherScope(Handle(9), "u9");
    // An unknown scope finds nothing; the content filed without a scope is no substitute.
    EXPECT_EQ(cache.Find(Handle(2), &otherScope), nullptr);
    // Filing an equal content again answers the one filed.
    EXPECT_EQ(Store(cache, Handle(2), "u2"), bare);
    // u1, u2 below it and the bare u2 remain; the copy offered last was not kept.
    EXPECT_EQ(cache.GetOwnedCount(), 3);
}

TEST(EngineObjectTable, FindsEveryObjectThroughGrowthAndKeeping) {
    // Small numbers, aligned addresses and numbers that share their low bits:
    // the kinds of handle the engine gives out.
    std::vector<std::uintptr_t> handles;
    // The three series do not overlap and give 9000 handles, far more than the table's starting
    // size of 16, so it has to grow several times.
    for (std::uintptr_t value = 1; value <= 3000; ++value) {
        handles.push_back(value);
        handles.push_back(0x7f0000000000 + value * 64);
        handles.push_back(value << 20);
    }
    std::vector<std::unique_ptr<ScopedContent>> contents;
    EngineObjectTable<TDalContentBase*> table(16);
    for (std::uintptr_t value : handles) {
        // Even handles become libsets. That is all of the last two series and half of the first,
        // so KeepIf() later keeps 7500 entries and drops 1500.
        contents.push_back(
            std::make_unique<ScopedContent>(Handle(value), "n", nullptr, value % 2 == 0 ? 0 : 4));
        // Place() answers a reference to the entry, null for a new object. It is filled at once,
        // before the next call can make the table grow.
        TDalContentBase*& place = table.Place(Handle(value));
        ASSERT_EQ(place, nullptr);
        place = contents.back().get();
    }
    ASSERT_EQ(table.GetCount(), static_cast<int>(handles.size()));
    for (std::size_t index = 0; index < handles.size(); ++index) {
        ASSERT_EQ(table.Get(Handle(handles[index])), contents[index].get()) << handles[index];
        ASSERT_EQ(table.Place(Handle(handles[index])), contents[index].get());
    }
    EXPECT_EQ(table.Get(Handle(3001)), nullptr);
    EXPECT_EQ(table.Get(nullptr), nullptr);

    // The entries that stay must still be found after so many others have gone from between them.
    table.KeepIf([](const TDalContentBase* content) { return content->IsLibset(); });
    for (std::size_t index = 0; index < handles.size(); ++index) {
        const TDalContentBase* expected = contents[index]->IsLibset() ? contents[index].get() : nullptr;
        ASSERT_EQ(table.Get(Handle(handles[index])), expected) << handles[index];
    }
}

// Numbers as the engine gives them, for values 1 << 62 | table << 32 | index;
// the tables' counts set by the test.
struct TestNumbering {
    // A pointer and not a copy, because the test enlarges a table after the numbering was handed
    // over and the change has to be seen.
    std::map<unsigned, unsigned>* sizes;
    static constexpr std::uintptr_t kNumbered = std::uintptr_t{1} << 62;
    // Without bit 62 the value is no number, and the results are left untouched. Otherwise bits 32
    // to 47 hold the table and the low 32 bits the index, so Numbered(2, 5) comes back as table 2,
    // index 5.
    bool Number(const void* object, unsigned& table, unsigned& index) const {
        const auto bits = reinterpret_cast<std::uintptr_t>(object);
        if ((bits & kNumbered) == 0)
            return false;
        table = static_cast<unsigned>((bits >> 32) & 0xFFFF);
        index = static_cast<unsigned>(bits & 0xFFFFFFFF);
        return true;
    }
    // Objects without a number, and tables the map does not know, have size 0.
    unsigned TableSize(const void* object) const {
        unsigned table = 0, index = 0;
        return Number(object, table, index) ? (*sizes)[table] : 0;
    }
};

void* Numbered(unsigned table, unsigned index) {
    return Handle(TestNumbering::kNumbered | std::uintptr_t{table} << 32 | index);
}

TEST(EngineObjectTable, NumberedObjectsInTheirTablesOthersAndStrayNumbersHashed) {
    std::map<unsigned, unsigned> sizes{{1, 5000}, {2, 300}};
    EngineObjectTable<int, TestNumbering> table(16, TestNumbering{&sizes});
    std::map<void*, int> placed;
    // The value 0 marks a free entry, so the values placed are all nonzero and an object may be
    // placed only once. The map keeps what was filed for the checks that follow.
    const auto place = [&](void* object, int value) {
        int& slot = table.Place(object);
        ASSERT_EQ(slot, 0) << object;
        slot = value;
        placed[object] = value;
    };
    // Two tables filled from both ends and the middle, interleaved.
    for (unsigned i = 0; i < 300; ++i) {
        // Table 1 receives 4999 down to 4700 and the multiples of 7 up to 2093, which do not meet,
        // so no entry is placed twice.
        place(Numbered(1, 4999 - i), 1);
        place(Numbered(2, i), 2);
        place(Numbered(1, i * 7), 3);
    }
    // Past the tables' counts (a forged or stale number), no number at all,
    // and a table the engine says is empty.
    place(Numbered(1, 5000), 4);
    // An index this large must not lead to a table of that length.
    place(Numbered(1, 0xFFFFFFF0), 5);
    place(Handle(0x7f0000001040), 6);
    place(Numbered(3, 0), 7);
    // The engine's table grows: an object hashed before stays the one found.
    sizes[1] = 6000;
    // Index 5000 now lies within table 1, but the object was filed when it did not. Answering a
    // fresh entry would file it a second time.
    EXPECT_EQ(table.Place(Numbered(1, 5000)), 4);
    place(Numbered(1, 5500), 8);
    // Three times 300 objects and the five single ones make 905.
    ASSERT_EQ(table.GetCount(), static_cast<int>(placed.size()));
    for (const auto& [object, value] : placed)
        ASSERT_EQ(table.Get(object), value) << object;
    // None of these was placed: index 1 is no multiple of 7, 300 is just past table 2, table 4 is
    // unknown, and the last two have no number.
    for (void* absent : std::initializer_list<void*>{Numbered(1, 1), Numbered(2, 300), Numbered(4, 0),
                                                     Handle(0x40), nullptr})
        EXPECT_EQ(table.Get(absent), 0) << absent;

    // The values 2, 4, 6 and 8 stay, which covers numbered and hashed objects alike and leaves 303
    // entries.
    table.KeepIf([](int value) { return value % 2 == 0; });
    for (const auto& [object, value] : placed)
        ASSERT_EQ(table.Get(object), value % 2 == 0 ? value : 0) << object;
    EXPECT_EQ(table.GetCount(),
              static_cast<int>(std::count_if(placed.begin(), placed.end(),
                                             [](const auto& entry) { return entry.second % 2 == 0; })));
    table.Clear();
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_EQ(table.Get(Numbered(2, 5)), 0);
    // The entry held 2 before; after Clear() it must start from 0 again.
    EXPECT_EQ(table.Place(Numbered(2, 5)), 0);
}

TEST(DalContentCache, PinsOfOnePortShareTheirNameUntilTheDesignChanges) {
    TDalContentCache cache;
    const QString first = cache.SharedName(Handle(0x40), "A");
    // The handle is known, so the name passed here is not looked at.
    const QString again = cache.SharedName(Handle(0x40), "ignored while the design stands");
    EXPECT_EQ(again, "A");
    // Equal text is not enough: both strings must use the same data, so the pins of a port do not
    // hold a copy each.
    EXPECT_TRUE(again.isSharedWith(first));
    cache.Retire();
    EXPECT_EQ(cache.SharedName(Handle(0x40), "B"), "B");
}

TEST(DalContentCache, TheToolRetiresOnDesignChangesAndKeepsTheRoot) {
    TDalContentCache cache;
    // The installed cache is global. The previous one is kept and put back at the end, before this
    // local cache goes away.
    TDalContentCache* previous = TDalContentCache::Install(&cache);
    TDalManager manager;
    RegisterDalContentTool(manager);
    // Registering a second time has to be harmless.
    RegisterDalContentTool(manager);
    ASSERT_NE(manager.FindTool("DalContent Tool::"), nullptr);
    ASSERT_NE(manager.FindFactory("DalContent Tool"), nullptr);

    // Kind 0 makes the root a libset, which is what keeps it in the cache when the others are
    // retired.
    TDalContentBase* root = Store(cache, Handle(0x70), "sx0", nullptr, 0);
    // The two kinds that do not retire come last, and the count after the loop depends on that
    // order.
    for (int kind : {12, 13, 14, 15, 161, 162, 163, 164, 165, 16, 160}) {
        SCOPED_TRACE(kind);
        // After a retirement this files a new content; if the last message did not retire, it
        // answers the one still filed.
        TDalContentBase* before = Store(cache, Handle(0x80), "u1");
        TDalMessage message("*", kind);
        message.SendTo("*");
        const bool retires = kind != 16 && kind != 160;
        EXPECT_EQ(cache.Find(Handle(0x80), nullptr) == nullptr, retires);
        EXPECT_EQ(cache.Find(Handle(0x70), nullptr), root);
        // The retired content is still there and answers.
        EXPECT_EQ(before->GetName(), "u1");
        EXPECT_EQ(before->GetPath(), "/sx0/l/c/v/u1");
    }
    // Retiring twice keeps every content made.
    EXPECT_EQ(cache.GetOwnedCount(), 11);
    // This lookup goes through the installed cache, so it shows that Install() took effect.
    EXPECT_EQ(FindCachedContent(Handle(0x70), nullptr), root);
    TDalContentCache::Install(previous);
}

} // namespace
