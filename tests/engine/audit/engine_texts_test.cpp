// Texts the engine hands out stay where they are while other objects are
// added: the front end keeps a name or value it read while it goes on calling
// the engine.

#include "../db/db_fixture.h"
#include "engine/db/attributes.h"

namespace engine_test {

class EngineTextsTest : public DbFixture {};

TEST_F(EngineTextsTest, AttributeTextsSurviveNewAttributes) {
    ASSERT_EQ(Eval("read -design top {" + FixturePath("top.v") + "}"), TCL_OK) << Result();
    void* view = View("work", "top", "rtl");
    void* designAtt = hier_object_find_att_by_name(view, "top");
    ASSERT_NE(designAtt, nullptr);
    hier_att_struct* freeAtt = hier_att_create("period");
    hier_att_set_value(freeAtt, "10.0");
    struct Seen {
        void* att;
        const char* name;
        const char* value;
        std::string nameCopy, valueCopy;
    };
    std::vector<Seen> seen;
    for (void* att : {designAtt, static_cast<void*>(freeAtt)})
        seen.push_back({att, hier_att_get_name(att), hier_att_get_value(att), hier_att_get_name(att),
                        hier_att_get_value(att)});

    // Constraint records and engine commands add attributes in both places.
    for (int i = 0; i < 200; ++i) {
        hier_att_create("more");
        for (void* object : Children(view, 3, 5))
            ASSERT_TRUE(zorovure::db::SetAttribute(object, "mark" + std::to_string(i), "1"));
    }
    for (const Seen& s : seen) {
        EXPECT_EQ(hier_att_get_name(s.att), s.name) << s.nameCopy;
        EXPECT_EQ(hier_att_get_value(s.att), s.value) << s.nameCopy;
        EXPECT_EQ(std::string(s.name), s.nameCopy);
        EXPECT_EQ(std::string(s.value), s.valueCopy);
    }
}

} // namespace engine_test
