// The level play controller's notifications. Components that react to the level starting,
// succeeding, pausing, ending in game over or respawning implement it; the controller sends
// each notification to every component on an active scene object at that moment.
#pragma once

class IListener {
public:
    virtual ~IListener() = default;

    virtual void IPlay() {}
    virtual void ISuccess() {}
    virtual void IPause() {}
    virtual void IUnPause() {}
    virtual void IGameOver() {}
    virtual void IOnRespawn() {}
    virtual void IOnStopMovingOn() {}
    virtual void IOnStopMovingOff() {}
};
