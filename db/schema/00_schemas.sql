-- One schema per area of the plant system (Oracle's NORTA_* users).
CREATE SCHEMA norta;      -- system-wide objects
CREATE SCHEMA norta_pcp;  -- production planning
CREATE SCHEMA norta_pec;  -- livestock and slaughter
CREATE SCHEMA norta_mat;  -- materials and stock
CREATE SCHEMA norta_ven;  -- products and sales
CREATE SCHEMA norta_nfe;  -- electronic invoices
CREATE SCHEMA norta_fis;  -- fiscal and company data
CREATE SCHEMA norta_rh;   -- staff
CREATE SCHEMA norta_cst;  -- costing periods
CREATE SCHEMA norta_ger;  -- cost objects
CREATE SCHEMA norta_fin;  -- customers
