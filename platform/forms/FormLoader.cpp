#include "FormLoader.h"

#include "Form.h"

namespace {

class Loader : public LoadContext {
public:
    Loader(TForm& form, const QString& file, const ClassRegistry& registry,
           const Published& published)
        : form_(form), file_(file), registry_(registry), published_(published) {}

    void Load(const LayoutNode& root) {
        if (root.className != form_.ClassName())
            Fail(root, QStringLiteral("the layout is for %1, not %2")
                           .arg(root.className, form_.ClassName()));
        const ClassRegistry::ClassInfo* info = registry_.Find(QStringLiteral("TForm"));
        if (!info) Fail(root, QStringLiteral("class TForm is not registered"));
        form_.SetName(root.name);
        for (const LayoutNode& child : root.children) CreateTree(child, root, form_);
        ApplyProperties(form_, *info, root);
        BindFields(root);
        for (TComponent* c : created_) c->Loaded();
        form_.Loaded();
    }

    TNotifyEvent Handler(const QString& name) const override {
        const TNotifyEvent* handler = published_.FindHandler(name);
        if (!handler)
            throw LayoutValueError(
                QStringLiteral("%1 has no handler %2").arg(form_.ClassName(), name));
        return *handler;
    }

private:
    [[noreturn]] void Fail(const LayoutNode& at, const QString& what) const {
        throw ELayoutError(file_, at.line, at.column, what);
    }

    void CreateTree(const LayoutNode& node, const LayoutNode& parentNode, TComponent& parent) {
        const ClassRegistry::ClassInfo* info = registry_.Find(node.className);
        if (!info || !info->create)
            Fail(node, QStringLiteral("unknown class %1").arg(node.className));
        if (form_.FindComponent(node.name) ||
            node.name.compare(form_.Name(), Qt::CaseInsensitive) == 0)
            Fail(node, QStringLiteral("a component named %1 already exists").arg(node.name));
        TComponent* component = info->create(&form_);
        component->SetName(node.name);
        created_.push_back(component);
        if (!parent.AdoptChild(*component))
            Fail(node, QStringLiteral("%1: %2 cannot hold %3: %4")
                           .arg(parentNode.name, parentNode.className, node.name, node.className));
        for (const LayoutNode& child : node.children) CreateTree(child, node, *component);
        ApplyProperties(*component, *info, node);
    }

    void ApplyProperties(TComponent& component, const ClassRegistry::ClassInfo& info,
                         const LayoutNode& node) {
        for (const LayoutProperty& p : node.properties) {
            const ClassRegistry::Setter* set = info.FindSetter(p.name);
            if (!set)
                throw ELayoutError(
                    file_, p.line, p.column,
                    QStringLiteral("unknown property %1 of %2").arg(p.name, node.className));
            try {
                (*set)(component, p.value, *this);
            } catch (const ELayoutError&) {
                throw;
            } catch (const Exception& e) {
                throw ELayoutError(file_, p.value.line, p.value.column,
                                   QStringLiteral("%1: %2").arg(p.name, e.Message()));
            }
        }
    }

    void BindFields(const LayoutNode& root) {
        for (const Published::FieldSlot& field : published_.Fields()) {
            TComponent* c = form_.FindComponent(field.name);
            if (!c)
                Fail(root, QStringLiteral("%1 declares %2, which the layout does not create")
                               .arg(form_.ClassName(), field.name));
            if (!field.bind(c)) {
                const ClassRegistry::ClassInfo* declared = registry_.FindType(field.type);
                Fail(root,
                     QStringLiteral("%1 is declared as %2 but the layout creates another class")
                         .arg(field.name,
                              declared ? declared->name : QStringLiteral("an unregistered class")));
            }
        }
    }

    TForm& form_;
    const QString& file_;
    const ClassRegistry& registry_;
    const Published& published_;
    std::vector<TComponent*> created_;
};

}  // namespace

ClassRegistry& FormClasses() {
    static ClassRegistry registry;
    return registry;
}

void LoadForm(TForm& form, const QString& text, const QString& file, const ClassRegistry& registry,
              const Published& published) {
    Loader(form, file, registry, published).Load(ReadLayout(text, file));
}
