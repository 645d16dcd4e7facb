#include "EnemyFixture.h"

namespace enemies {
namespace {

// Bad scene data fails when the scene is read, naming the file, the object and what is wrong,
// rather than in the middle of a level.
TEST_F(EnemyFixture, BadEnemyDataIsALoadErrorNamingTheObject) {
    const struct {
        const char* objects;
        const char* message;
    } cases[] = {
        {R"([{"prefab": "Spider", "name": "spider 7", "set": {"SpiderId": {"id": 2007}}}])",
         "test.scene.json: object 'spider 7', component 'EnemyMovement': waypoints needs at least "
         "1"},
        {R"([{"name": "p"}, {"prefab": "Spider", "set": {"EnemyMovement": {"waypoints": ["p"]}}}])",
         "object 'spider', component 'SpiderId': id must be a positive identifier, got 0"},
        {R"([{"prefab": "Web", "name": "w1", "set": {"SpiderWebId": {"id": 2001}}},
             {"prefab": "Web", "name": "w2", "set": {"SpiderWebId": {"id": 2001}}}])",
         "component 'SpiderWebId': id 2001 is also the id of web 'w"},
        {R"([{"prefab": "Rock", "name": "rock 1"}])",
         "object 'rock 1', component 'FallingRock': targetposition must be set"},
        {R"([{"name": "p"}, {"prefab": "Spider", "set": {"EnemyMovement": {"waypoints": ["p"]},
              "SpiderId": {"id": 2001}, "SpiderFall": {"waypoints": ["p"]}}}])",
         "component 'SpiderFall': waypoints needs at least 2 waypoints, got 1"},
        {R"([{"prefab": "RockfallTrigger", "name": "fall 1"}])",
         "object 'fall 1', component 'RockfallTrigger': rocks needs at least 1"},
        {R"([{"name": "p"}, {"prefab": "RockfallTrigger", "set": {"RockfallTrigger": {"rocks": ["p"]}}}])",
         "rocks[0] ('p') has no FallingRock"},
        {R"([{"name": "p"}, {"prefab": "BossSpider", "set": {"EnemyMovement": {"waypoints": ["p"]},
              "EmmaMovement": {"waypoints": ["p", "p", "p"]}}}])",
         "component 'EmmaMovement': waypoints needs at least 4 waypoints, got 3"},
        {R"([{"name": "p"}, {"prefab": "NestSpider", "set": {"NestSpider": {"waypoints": ["p"], "_transform": null}}}])",
         "component 'NestSpider': _transform must be set"},
    };
    for (const auto& c : cases) {
        const std::string message = errorOf(c.objects);
        EXPECT_NE(message.find(c.message), std::string::npos)
            << "expected: " << c.message << "\ngot: " << message;
    }
}

} // namespace
} // namespace enemies
