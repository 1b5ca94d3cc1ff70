#pragma once
// Ownership: every component is created with an owner and destroyed with it. The owner holds
// its components in creation order and destroys them newest first.

#include <QString>

#include <functional>
#include <vector>

class TObject {
public:
    virtual ~TObject() = default;
};

// An event handler: takes the component that raised the event.
using TNotifyEvent = std::function<void(TObject* sender)>;

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    const QString& Name() const { return name_; }
    // Throws Exception when the owner already holds a component of that name.
    void SetName(const QString& name);

    int ComponentCount() const { return int(components_.size()); }
    TComponent* Components(int index) const { return components_.at(index); }
    TComponent* FindComponent(const QString& name) const;

    // Takes in `child`, which a stored layout nests directly inside this component; false
    // refuses it. By default a component holds nothing.
    virtual bool AdoptChild(TComponent& child);

    // Called once the stored layout has set every property of the window that owns it.
    virtual void Loaded() {}

protected:
    // Destroys every owned component now; a window calls it before its own widget goes.
    void DestroyComponents();

private:
    TComponent* owner_;
    QString name_;
    std::vector<TComponent*> components_;
};
