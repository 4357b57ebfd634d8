#include "engine/render/Camera.hpp"
#include "engine/EngineFixture.hpp"

#include <cmath>

namespace clawline::engine {
namespace {

constexpr float Tolerance = 1e-3f;

// Where the ray meets the ground plane y = 0.
glm::vec3 HitGround(const Ray& ray) {
    return ray.GetPoint(-ray.origin.y / ray.direction.y);
}

class CameraTest : public EngineFixture {
protected:
    // Ten units up and ten back, pitched 45 degrees down toward the origin, drawing a square target.
    Camera& TiltedCamera(Projection projection) {
        GameObject& object = GameObject::Create("camera");
        object.GetTransform().SetPosition({0.f, 10.f, -10.f});
        object.GetTransform().SetEulerAngles({45.f, 0.f, 0.f});
        Camera& camera = object.AddComponent<Camera>();
        camera.SetProjection(projection);
        camera.SetFieldOfView(60.f);
        camera.SetOrthographicSize(5.f);
        camera.SetTargetSize({800, 800});
        return camera;
    }
};

TEST_F(CameraTest, ViewportRaysMeetTheGroundWhereWorkedOutAndProjectBack) {
    const float sin15 = std::sin(glm::radians(15.f));
    const float tan15 = std::tan(glm::radians(15.f));
    struct Case {
        Projection projection;
        glm::vec2 viewport;
        glm::vec3 ground;
    };
    const Case cases[] = {
        {Projection::Perspective, {0.5f, 0.5f}, {0.f, 0.f, 0.f}},
        // The top edge looks 30 degrees above the centre, so it drops only 15 degrees below the horizon;
        // the right edge leans out by tan 30 per unit of depth, which is 10 sin 30 / sin 15 at the ground.
        {Projection::Perspective, {0.5f, 1.f}, {0.f, 0.f, 10.f / tan15 - 10.f}},
        {Projection::Perspective, {1.f, 1.f}, {5.f / sin15, 0.f, 10.f / tan15 - 10.f}},
        // Orthographic rays are parallel to the forward axis; the top right corner starts 5 right and
        // 5 up (in the tilted frame) from the centre ray, which lands 5 sqrt 2 further along the ground.
        {Projection::Orthographic, {0.5f, 0.5f}, {0.f, 0.f, 0.f}},
        {Projection::Orthographic, {1.f, 1.f}, {5.f, 0.f, 5.f * std::sqrt(2.f)}},
        {Projection::Orthographic, {0.f, 0.5f}, {-5.f, 0.f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.projection == Projection::Perspective ? "perspective" : "ortho")
                                        << " viewport " << c.viewport.x << ", " << c.viewport.y);
        Camera& camera = TiltedCamera(c.projection);
        const Ray ray = camera.ViewportPointToRay(c.viewport);
        EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
        const glm::vec3 hit = HitGround(ray);
        EXPECT_NEAR(hit.x, c.ground.x, Tolerance);
        EXPECT_NEAR(hit.z, c.ground.z, Tolerance);

        const glm::vec3 screen = camera.WorldToScreenPoint(hit);
        EXPECT_NEAR(screen.x, c.viewport.x * 800.f, Tolerance);
        EXPECT_NEAR(screen.y, c.viewport.y * 800.f, Tolerance);
        const glm::vec3 viewport = camera.WorldToViewportPoint(hit);
        EXPECT_NEAR(viewport.x, c.viewport.x, 1e-5f);
        EXPECT_NEAR(viewport.y, c.viewport.y, 1e-5f);
        const float depth = glm::dot(hit - camera.transform().Position(), camera.transform().Forward());
        EXPECT_NEAR(screen.z, depth, Tolerance);
        const glm::vec3 back = camera.ScreenToWorldPoint(screen);
        EXPECT_NEAR(glm::distance(back, hit), 0.f, Tolerance);
    }
}

TEST_F(CameraTest, ScreenRaysFollowTheScreenSizeUnlessATargetIsSet) {
    engine.GetInput().SetScreenSize({1000, 500});
    Camera& camera = TiltedCamera(Projection::Orthographic);
    camera.ClearTargetSize();
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.f);
    // The right edge of a landscape screen is 10 units out with a half height of 5.
    EXPECT_NEAR(HitGround(camera.ScreenPointToRay({1000.f, 250.f})).x, 10.f, Tolerance);
    camera.SetTargetSize({500, 500});
    EXPECT_NEAR(HitGround(camera.ScreenPointToRay({500.f, 250.f})).x, 5.f, Tolerance);
}

TEST_F(CameraTest, TheMatricesPutTheNearAndFarPlanesAtTheEdgesOfClipSpace) {
    for (Projection projection : {Projection::Perspective, Projection::Orthographic}) {
        Camera& camera = TiltedCamera(projection);
        camera.SetNearClipPlane(1.f);
        camera.SetFarClipPlane(50.f);
        const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
        const Transform& t = camera.transform();
        for (const auto& [distance, expectedDepth] : {std::pair{1.f, -1.f}, std::pair{50.f, 1.f}}) {
            const glm::vec4 clip = viewProjection * glm::vec4(t.Position() + t.Forward() * distance, 1.f);
            EXPECT_NEAR(clip.z / clip.w, expectedDepth, 1e-4f);
        }
        // Up in the world is up on the screen, right is right.
        const glm::vec3 above = camera.WorldToViewportPoint(t.Position() + t.Forward() * 5.f + t.Up());
        const glm::vec3 right = camera.WorldToViewportPoint(t.Position() + t.Forward() * 5.f + t.Right());
        EXPECT_GT(above.y, 0.5f);
        EXPECT_GT(right.x, 0.5f);
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    GameObject::Create("untagged").AddComponent<Camera>();
    GameObject& disabledObject = GameObject::Create("disabled");
    disabledObject.SetTag("MainCamera");
    disabledObject.AddComponent<Camera>().SetEnabled(false);
    GameObject& inactiveObject = GameObject::Create("inactive");
    inactiveObject.SetTag("MainCamera");
    inactiveObject.AddComponent<Camera>();
    inactiveObject.SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);

    GameObject& first = GameObject::Create("first");
    first.SetTag("MainCamera");
    Camera& main = first.AddComponent<Camera>();
    GameObject& second = GameObject::Create("second");
    second.SetTag("MainCamera");
    Camera& other = second.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &main);

    GameObject::Destroy(first);
    EXPECT_EQ(Camera::Main(), &other) << "a camera being destroyed is no longer the main one";
    Tick();
    EXPECT_EQ(Camera::Main(), &other);
}

TEST_F(CameraTest, MainIsNeverACameraOfASceneThatIsNoLongerLoaded) {
    GameObject& stage = GameObject::Create("stage");
    engine.Scenes().RegisterScene("Next", [](Scene&) {});
    engine.Scenes().LoadScene("Next"); // unloads "Test"; its objects go at the end of the frame
    // A camera made under an object of the unloaded scene is of that scene, yet not marked to go: the end of
    // the frame takes it along.
    GameObject& late = GameObject::Create("late camera", &stage.GetTransform());
    late.SetTag("MainCamera");
    late.AddComponent<Camera>();
    ASSERT_FALSE(late.IsDestroyPending());
    EXPECT_EQ(Camera::Main(), nullptr);

    GameObject& current = GameObject::Create("camera of the loaded scene");
    current.SetTag("MainCamera");
    Camera& main = current.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &main);
}

} // namespace
} // namespace clawline::engine
