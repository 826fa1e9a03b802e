// Something bodies moved by Controller2D pass through until it is revealed: a collider tagged
// "HiddenBox" is solid only once a component of its object that implements this says it
// shows (the level's hidden boxes, `Block`).
#pragma once

class IRevealable {
public:
    virtual ~IRevealable() = default;

    virtual bool isRevealed() const = 0;
};
